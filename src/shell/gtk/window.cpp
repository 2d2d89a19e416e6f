#include "shell/gtk/window.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "base/files.hpp"
#include "base/json.hpp"
#include "base/json_read.hpp"
#include "base/task_pool.hpp"
#include "shell/app_config.hpp"
#include "shell/bridge.hpp"
#include "shell/embedded_pages.hpp"
#include "shell/gtk/gtk_desktop.hpp"
#include "shell/gtk/main_thread.hpp"
#include "sync/updates.hpp"

// The window icons and its smoke script, built into the program (glib-compile-resources,
// assets/window.gresource.xml).
extern "C" void tindo_window_register_resource(void);

namespace tindo {
namespace {

constexpr char kScheme[] = "tindo";
constexpr char kOrigin[] = "tindo://app/";
constexpr char kPageUri[] = "tindo://app/index.html";
constexpr char kHandlerName[] = "tindo";
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr unsigned kSmokeTimeoutSeconds = 60;
constexpr int kMaxPageRestarts = 3;
// Room left for the title bar and frame the desktop adds around the window's inner size.
constexpr int kFrameAllowance = 48;

// Put into the page before its own scripts: the one global the page talks to the program
// through. Replies come back as {"ok": value} or {"error": text}, as in serve mode.
constexpr char kBridgeScript[] = R"JS((() => {
  const handler = window.webkit.messageHandlers.tindo;
  const post = (message) => handler.postMessage(JSON.stringify(message)).then((text) => {
    const reply = JSON.parse(text);
    if (Object.prototype.hasOwnProperty.call(reply, 'error')) throw String(reply.error);
    return reply.ok;
  });
  const bridge = Object.freeze({
    invoke: (cmd, args) => post({ kind: 'invoke', cmd: String(cmd), args: args ?? {} }),
    dialog: Object.freeze({
      open: (options) => post({ kind: 'open', options: options ?? {} }),
      save: (options) => post({ kind: 'save', options: options ?? {} }),
    }),
  });
  Object.defineProperty(window, '__TINDO__', { value: bridge, writable: false, configurable: false });
})();)JS";

template <class T>
struct GObjectDeleter {
  void operator()(T* object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

std::string_view mime_type_only(std::string_view mime) { return mime.substr(0, mime.find(';')); }

class Window {
 public:
  Window(AppState& app, WindowMode mode, Bridge& bridge)
      : app_(app),
        mode_(mode),
        application_(gtk_application_new(kAppIdentifier, mode == WindowMode::Normal
                                                             ? G_APPLICATION_DEFAULT_FLAGS
                                                             : G_APPLICATION_NON_UNIQUE)),
        desktop_(G_APPLICATION(application_.get())),
        bridge_(bridge) {
    bridge_.run_sync_on(post_to_main_thread);
    app_.desktop = &desktop_;
    g_signal_connect(application_.get(), "activate", G_CALLBACK(on_activate), this);
  }

  ~Window() {
    // Tasks still running may reach the desktop until they end.
    bridge_.wait_for_jobs();
    app_.desktop = nullptr;
  }

  int run() {
    char program[] = "tindo";
    char* argv[] = {program, nullptr};
    const int status = g_application_run(G_APPLICATION(application_.get()), 1, argv);
    return smoke_failed_ ? 1 : status;
  }

 private:
  static void on_activate(GtkApplication*, gpointer self) {
    static_cast<Window*>(self)->activate();
  }

  void activate() {
    if (window_ != nullptr) {  // A second start: show the window that is already open.
      gtk_window_present(window_);
      return;
    }
    const AppConfig& config = app_config();
    window_ = GTK_WINDOW(gtk_application_window_new(application_.get()));
    gtk_window_set_title(window_, config.title);
    const GdkRectangle size = first_size(config);
    gtk_window_set_default_size(window_, size.width, size.height);
    gtk_window_set_position(window_, GTK_WIN_POS_CENTER);
    GdkGeometry hints{};
    hints.min_width = config.min_width;
    hints.min_height = config.min_height;
    gtk_window_set_geometry_hints(window_, nullptr, &hints, GDK_HINT_MIN_SIZE);
    set_icons();
    desktop_.set_window(window_);

    web_view_ = make_web_view();
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(web_view_));
    webkit_web_view_load_uri(web_view_, kPageUri);
    gtk_widget_show_all(GTK_WIDGET(window_));
    gtk_widget_grab_focus(GTK_WIDGET(web_view_));

    if (mode_ == WindowMode::Smoke) {
      g_timeout_add_seconds(kSmokeTimeoutSeconds, on_smoke_timeout, this);
    }
  }

  // The configured size, made smaller where the screen's work area (less panels and docks)
  // cannot hold it, so the whole window, title bar included, shows on a small screen.
  static GdkRectangle first_size(const AppConfig& config) {
    GdkRectangle size{0, 0, config.width, config.height};
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0) {
      monitor = gdk_display_get_monitor(display, 0);
    }
    if (monitor == nullptr) return size;
    GdkRectangle area{};
    gdk_monitor_get_workarea(monitor, &area);
    size.width = std::max(config.min_width, std::min(size.width, area.width - kFrameAllowance));
    size.height = std::max(config.min_height, std::min(size.height, area.height - kFrameAllowance));
    return size;
  }

  void set_icons() {
    register_resources();
    GList* icons = nullptr;
    for (int size : kIconSizes) {
      const std::string path = "/com/velmorasoftware/tindo/icons/" + std::to_string(size) + "x" +
                               std::to_string(size) + ".png";
      // A missing icon leaves the window with the desktop's default one.
      if (GdkPixbuf* icon = gdk_pixbuf_new_from_resource(path.c_str(), nullptr)) {
        icons = g_list_append(icons, icon);
      }
    }
    if (icons != nullptr) {
      gtk_window_set_default_icon_list(icons);  // the file dialogs too
      gtk_window_set_icon_list(window_, icons);
    }
    g_list_free_full(icons, g_object_unref);
  }

  WebKitWebView* make_web_view() {
    // Keep the page's storage under the program's own folders, so local storage survives
    // restarts and nothing lands in another program's web data.
    const std::string data_dir = path_text(data_folder(app_.env) / "webview");
    const std::string cache_dir = path_text(cache_folder(app_.env) / "webview");
    GObjectPtr<WebKitWebsiteDataManager> data_manager(
        webkit_website_data_manager_new("base-data-directory", data_dir.c_str(),
                                        "base-cache-directory", cache_dir.c_str(), nullptr));
    context_.reset(webkit_web_context_new_with_website_data_manager(data_manager.get()));
    webkit_web_context_register_uri_scheme(context_.get(), kScheme, on_scheme_request, this,
                                           nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_.get());
    webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
    if (mode_ == WindowMode::Automation) {
      webkit_web_context_set_automation_allowed(context_.get(), TRUE);
      g_signal_connect(context_.get(), "automation-started", G_CALLBACK(on_automation_started),
                       this);
    }

    GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
    WebKitUserScript* bridge_script =
        webkit_user_script_new(kBridgeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content.get(), bridge_script);  // keeps its own ref
    webkit_user_script_unref(bridge_script);
    g_signal_connect(content.get(), "script-message-with-reply-received::tindo",
                     G_CALLBACK(on_script_message), this);
    webkit_user_content_manager_register_script_message_handler_with_reply(content.get(),
                                                                           kHandlerName, nullptr);

    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_enable_javascript(settings, TRUE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
    webkit_settings_set_enable_media_stream(settings, TRUE);              // spoken questions
    webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);  // the Copy buttons
    // The smoke check reads page errors from the same output it prints its answer to.
    webkit_settings_set_enable_write_console_messages_to_stdout(settings,
                                                                mode_ == WindowMode::Smoke);

    auto* view = WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(), "user-content-manager",
                     content.get(), "settings", settings, "is-controlled-by-automation",
                     static_cast<gboolean>(mode_ == WindowMode::Automation), nullptr));
    g_object_unref(settings);
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), this);
    g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), this);
    g_signal_connect(view, "context-menu", G_CALLBACK(on_context_menu), this);
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), this);
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
    return view;
  }

  // The driver's session works on the one page there is.
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                    gpointer self) {
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, "tindo");
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_web_view), self);
  }

  static WebKitWebView* on_automation_web_view(WebKitAutomationSession*, gpointer self) {
    return static_cast<Window*>(self)->web_view_;
  }

  // Pages come out of the program file, with the policy as a response header.
  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer) {
    const char* path = webkit_uri_scheme_request_get_path(request);
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    const EmbeddedPage* page = nullptr;
    if (uri != nullptr && std::string_view(uri).starts_with(kOrigin) && path != nullptr) {
      page = find_embedded_page(path);
    }
    if (page == nullptr) {
      GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Not found");
      webkit_uri_scheme_request_finish_error(request, error);
      g_error_free(error);
      return;
    }
    GObjectPtr<GInputStream> stream(
        g_memory_input_stream_new_from_data(page->data, static_cast<gssize>(page->size), nullptr));
    GObjectPtr<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(page->size)));
    const std::string mime(mime_type_only(page->mime));
    webkit_uri_scheme_response_set_content_type(response.get(), mime.c_str());
    webkit_uri_scheme_response_set_status(response.get(), 200, nullptr);
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const PageHeader& header : page_headers(*page)) {
      soup_message_headers_append(headers, header.name, header.value);
    }
    // Headers given here replace the response's own, the content type among them.
    soup_message_headers_append(headers, "Content-Type", page->mime);
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
    webkit_uri_scheme_request_finish_with_response(request, response.get());
  }

  // Only the program's own page may leave, and only for itself (a reload); a dropped file
  // or a link elsewhere changes nothing.
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
      WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
          WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
      if (uri != nullptr && is_own_page(uri)) {
        webkit_policy_decision_use(decision);
        return TRUE;
      }
    }
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }

  static bool is_own_page(std::string_view uri) {
    uri = uri.substr(0, uri.find_first_of("?#"));
    return uri == kPageUri || uri == kOrigin;
  }

  // The microphone for spoken questions; nothing else is granted.
  static gboolean on_permission_request(WebKitWebView*, WebKitPermissionRequest* request,
                                        gpointer) {
    if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) {
      auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
      if (webkit_user_media_permission_is_for_audio_device(media) &&
          !webkit_user_media_permission_is_for_video_device(media) &&
          !webkit_user_media_permission_is_for_display_device(media)) {
        webkit_permission_request_allow(request);
        return TRUE;
      }
    }
    webkit_permission_request_deny(request);
    return TRUE;
  }

  // Keep the editing entries of the context menu (cut, copy, paste); drop page navigation,
  // reload and the like, which would leave the program's page in a state it did not draw.
  static gboolean on_context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*,
                                  WebKitHitTestResult* hit, gpointer) {
    if (!webkit_hit_test_result_context_is_editable(hit) &&
        !webkit_hit_test_result_context_is_selection(hit)) {
      return TRUE;  // no menu
    }
    GList* items = g_list_copy(webkit_context_menu_get_items(menu));
    for (GList* it = items; it != nullptr; it = it->next) {
      auto* item = static_cast<WebKitContextMenuItem*>(it->data);
      switch (webkit_context_menu_item_get_stock_action(item)) {
        case WEBKIT_CONTEXT_MENU_ACTION_CUT:
        case WEBKIT_CONTEXT_MENU_ACTION_COPY:
        case WEBKIT_CONTEXT_MENU_ACTION_PASTE:
        case WEBKIT_CONTEXT_MENU_ACTION_DELETE:
        case WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL:
        case WEBKIT_CONTEXT_MENU_ACTION_UNICODE:
        case WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS:
        case WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING:
        case WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING:
          break;
        default:
          webkit_context_menu_remove(menu, item);
      }
    }
    g_list_free(items);
    return FALSE;
  }

  static void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason,
                                        gpointer self) {
    // The books live in this process, so the page can simply start again; a page that keeps
    // failing is left as it is rather than restarted in a loop.
    auto* window = static_cast<Window*>(self);
    if (++window->page_restarts_ <= kMaxPageRestarts) webkit_web_view_load_uri(view, kPageUri);
  }

  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    auto* window = static_cast<Window*>(self);
    if (event == WEBKIT_LOAD_FINISHED && window->mode_ == WindowMode::Smoke &&
        !window->smoke_started_) {
      window->smoke_started_ = true;
      register_resources();
      GBytes* script = g_resources_lookup_data("/com/velmorasoftware/tindo/smoke.js",
                                               G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
      if (script == nullptr) {
        std::fprintf(stderr, "smoke script missing from the program\n");
        window->smoke_failed_ = true;
        window->close();
        return;
      }
      gsize size = 0;
      const auto* body = static_cast<const char*>(g_bytes_get_data(script, &size));
      webkit_web_view_call_async_javascript_function(window->web_view_, body,
                                                     static_cast<gssize>(size), nullptr, nullptr,
                                                     nullptr, nullptr, on_smoke_done, window);
      g_bytes_unref(script);  // its bytes stay in the program, which keeps the resource
    }
  }

  // Registered by hand: a resource that registers itself would be left out of the program by
  // the linker, as nothing else refers to it.
  static void register_resources() {
    static const bool registered = (tindo_window_register_resource(), true);
    (void)registered;
  }

  static void on_smoke_done(GObject* view, GAsyncResult* result, gpointer self) {
    auto* window = static_cast<Window*>(self);
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view),
                                                                            result, &error);
    if (value == nullptr) {
      std::fprintf(stderr, "smoke script failed: %s\n", error != nullptr ? error->message : "?");
      g_clear_error(&error);
      window->smoke_failed_ = true;
    } else {
      char* text = jsc_value_to_string(value);
      // The page's answer, with what the shell itself set up: the number of window icons.
      JsonValue answer = JsonValue::parse(text, nullptr, false);
      if (answer.is_object()) {
        GList* icons = gtk_window_get_icon_list(window->window_);
        answer["icons"] = g_list_length(icons);
        g_list_free(icons);
        std::printf("%s\n", answer.dump().c_str());
      } else {
        std::printf("%s\n", text);
      }
      std::fflush(stdout);
      g_free(text);
      g_object_unref(value);
    }
    window->close();
  }

  static gboolean on_smoke_timeout(gpointer self) {
    auto* window = static_cast<Window*>(self);
    std::fprintf(stderr, "smoke script did not finish\n");
    window->smoke_failed_ = true;
    window->close();
    return G_SOURCE_REMOVE;
  }

  void close() {
    if (window_ != nullptr) gtk_widget_destroy(GTK_WIDGET(window_));
    window_ = nullptr;
  }

  // One message from the page: a command, or a file dialog.
  static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value,
                                    WebKitScriptMessageReply* reply, gpointer self) {
    auto* window = static_cast<Window*>(self);
    std::shared_ptr<JSCContext> context(JSC_CONTEXT(g_object_ref(jsc_value_get_context(value))),
                                        g_object_unref);
    auto answer = [reply = webkit_script_message_reply_ref(reply), context](const Reply& result) {
      const std::string envelope = Bridge::reply_envelope(result);
      JSCValue* text = jsc_value_new_string(context.get(), envelope.c_str());
      webkit_script_message_reply_return_value(reply, text);
      g_object_unref(text);
      webkit_script_message_reply_unref(reply);
    };
    window->handle_message(value, std::move(answer));
    return TRUE;
  }

  using Answer = std::function<void(const Reply&)>;

  void handle_message(JSCValue* value, Answer answer) {
    // Calls come only from the program's own page.
    const char* uri = webkit_web_view_get_uri(web_view_);
    if (uri == nullptr || !std::string_view(uri).starts_with(kOrigin) ||
        !jsc_value_is_string(value)) {
      answer(Reply{false, nullptr, "This page may not use Tindo's commands"});
      return;
    }
    char* text = jsc_value_to_string(value);
    const JsonValue message = JsonValue::parse(text, nullptr, false);
    g_free(text);
    const std::string kind = message.is_object() ? message.value("kind", "") : "";
    if (kind == "invoke" && message.contains("cmd") && message["cmd"].is_string()) {
      const std::string args = message.contains("args") ? message["args"].dump() : "{}";
      auto shared = std::make_shared<Answer>(std::move(answer));
      bridge_.invoke(message["cmd"].get<std::string>(), args, [shared](Answered result) {
        // Tasks finish on the pool; the reply goes back on the main thread.
        post_to_main_thread([shared, result = std::move(result)] {
          (*shared)(result.reply);
          if (result.restart) restart_program(*result.restart);
        });
      });
    } else if (kind == "open" || kind == "save") {
      file_dialog(kind == "save", message.value("options", JsonValue::object()), std::move(answer));
    } else {
      answer(Reply{false, nullptr, "The page sent a message Tindo does not know"});
    }
  }

  struct DialogCall {
    GtkFileChooserNative* chooser;
    Answer answer;
  };

  // The native chooser for one file, opening in Downloads, where backups and saved files go.
  // Options: "title"; for opening, "filters" as a list of {"name", "extensions"}; for saving,
  // "defaultPath" (the suggested file name). The page opens a file only to restore a backup,
  // so that is what an opening dialog says it is for unless the page says otherwise.
  void file_dialog(bool save, const JsonValue& options, Answer answer) {
    const std::string title = options.is_object() ? options.value("title", "") : "";
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
        title.empty() ? (save ? "Save" : "Choose a Tindo backup to restore") : title.c_str(),
        window_, save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, nullptr,
        nullptr);
    GtkFileChooser* files = GTK_FILE_CHOOSER(chooser);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
    gtk_file_chooser_set_current_folder(files, path_text(downloads_folder(app_.env)).c_str());
    if (save) {
      gtk_file_chooser_set_do_overwrite_confirmation(files, TRUE);
      const std::string suggested = options.is_object() ? options.value("defaultPath", "") : "";
      if (!suggested.empty()) gtk_file_chooser_set_current_name(files, suggested.c_str());
    } else if (options.is_object() && options.contains("filters") &&
               options["filters"].is_array()) {
      for (const JsonValue& filter : options["filters"]) {
        if (!filter.is_object()) continue;
        GtkFileFilter* file_filter = gtk_file_filter_new();
        gtk_file_filter_set_name(file_filter, filter.value("name", "").c_str());
        if (filter.contains("extensions") && filter["extensions"].is_array()) {
          for (const JsonValue& extension : filter["extensions"]) {
            if (!extension.is_string()) continue;
            // Case-insensitive: "*.[dD][bB]".
            std::string pattern = "*.";
            for (char c : extension.get<std::string>()) {
              const char lower = g_ascii_tolower(c), upper = g_ascii_toupper(c);
              pattern += lower == upper ? std::string(1, c) : std::string{'[', lower, upper, ']'};
            }
            gtk_file_filter_add_pattern(file_filter, pattern.c_str());
          }
        }
        gtk_file_chooser_add_filter(files, file_filter);  // takes the floating reference
      }
    }
    auto* call = new DialogCall{chooser, std::move(answer)};
    g_signal_connect(chooser, "response", G_CALLBACK(on_dialog_response), call);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
  }

  static void on_dialog_response(GtkNativeDialog*, gint response, gpointer data) {
    std::unique_ptr<DialogCall> call(static_cast<DialogCall*>(data));
    Reply reply{true, nullptr, ""};
    if (response == GTK_RESPONSE_ACCEPT) {
      if (char* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(call->chooser))) {
        reply.value = path;
        g_free(path);
      }
    }
    call->answer(reply);
    g_object_unref(call->chooser);
  }

  AppState& app_;
  WindowMode mode_;
  GObjectPtr<GtkApplication> application_;
  GtkDesktop desktop_;
  Bridge& bridge_;
  GObjectPtr<WebKitWebContext> context_;
  GtkWindow* window_ = nullptr;  // Owned by GTK once shown.
  WebKitWebView* web_view_ = nullptr;
  int page_restarts_ = 0;
  bool smoke_started_ = false;
  bool smoke_failed_ = false;
};

}  // namespace

int run_window(AppState& app, WindowMode mode, Bridge& bridge) {
  Window window(app, mode, bridge);
  return window.run();
}

bool present_running_window() {
  // The application is unique in the session: a second registration finds the first, and
  // activating it runs the first one's activate handler, which presents its window.
  // A plain GApplication: it needs no display of its own to reach the running one.
  GObjectPtr<GApplication> application(
      g_application_new(kAppIdentifier, G_APPLICATION_DEFAULT_FLAGS));
  GApplication* handle = application.get();
  if (!g_application_register(handle, nullptr, nullptr) || !g_application_get_is_remote(handle)) {
    return false;
  }
  g_application_activate(handle);
  // The call goes out before this process ends.
  g_dbus_connection_flush_sync(g_application_get_dbus_connection(handle), nullptr, nullptr);
  return true;
}

}  // namespace tindo
