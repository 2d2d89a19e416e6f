#include "shell/gtk/gtk_desktop.hpp"

#include <cstdio>
#include <functional>

#include "shell/gtk/main_thread.hpp"

namespace tindo {

void GtkDesktop::notify(const std::string& id, const std::string& title, const std::string& body) {
  post_to_main_thread([this, id, title, body] {
    GNotification* notification = g_notification_new(title.c_str());
    g_notification_set_body(notification, body.c_str());
    g_application_send_notification(application_, id.empty() ? nullptr : id.c_str(), notification);
    g_object_unref(notification);
  });
}

void GtkDesktop::open_url(const std::string& url) {
  post_to_main_thread([this, url] {
    GError* error = nullptr;
    if (!gtk_show_uri_on_window(window_, url.c_str(), GDK_CURRENT_TIME, &error)) {
      // The owner sees the link not open; the reason is only for whoever reads the log.
      std::fprintf(stderr, "Tindo could not open %s: %s\n", url.c_str(),
                   error != nullptr ? error->message : "unknown error");
      g_clear_error(&error);
    }
  });
}

}  // namespace tindo
