#pragma once

#include <gtk/gtk.h>

#include "app/app_state.hpp"

namespace tindo {

// The window's desktop: reminders become GNotifications and links open in the desktop's
// default handler. Callable from any thread; the work is handed to the GTK main thread.
class GtkDesktop : public Desktop {
 public:
  explicit GtkDesktop(GApplication* application) : application_(application) {}

  // The window links open over; set once it exists. Main thread only.
  void set_window(GtkWindow* window) { window_ = window; }

  void notify(const std::string& id, const std::string& title, const std::string& body) override;
  void open_url(const std::string& url) override;

 private:
  GApplication* application_;  // Outlives this object.
  GtkWindow* window_ = nullptr;
};

}  // namespace tindo
