#pragma once

#include <QString>

namespace velmora::events {

// The requests and notifications that travel between folders, named once. A part raises a request
// with bubbling set, so that it climbs the display tree to whoever handles it (the document
// container or the controller); notifications are raised on the controller without bubbling.
struct EventNames {
    // Requests to the controller.
    static inline const QString UPDATE_COLOR = QStringLiteral("updateColor");
    static inline const QString DOCUMENT_RESIZE_REQUEST = QStringLiteral("document_resize_request");
    static inline const QString EXPORT_VELMORA = QStringLiteral("export_velmora");
    static inline const QString SHOW_MAIN_MODE = QStringLiteral("show_main_mode");
    static inline const QString TOGGLE_SHARE = QStringLiteral("toggle_share");
    static inline const QString SET_LANGUAGE = QStringLiteral("setLanguage");
    static inline const QString SHOW_LANGUAGE_DIALOG = QStringLiteral("show_language_dialog");
    // The menu button and the title page's tip open the application menu, or close it when open;
    // its items open the title page and the about page.
    static inline const QString TOGGLE_MENU = QStringLiteral("toggle_menu");
    static inline const QString SHOW_TITLE_PAGE = QStringLiteral("show_title_page");
    static inline const QString SHOW_ABOUT_PAGE = QStringLiteral("show_about_page");
    // After a successful gallery save: the controller may ask for a rating.
    static inline const QString ASK_USER = QStringLiteral("ask_user");
    // Heard by the document container on its way up (it resets the view) and by the controller
    // (it clears the painting).
    static inline const QString CLEAR_DOCUMENT = QStringLiteral("clear_document");
    // Select the tool whose id is the data, as a toolbar button does (the options panel's picture
    // button selects the image tool).
    static inline const QString SELECT_TOOL = QStringLiteral("select_tool");
    // Saving to a file the user picks, and publishing (data: the caller's record).
    static inline const QString SAVE_VELMORA = QStringLiteral("save_velmora");
    static inline const QString SHARE_MASTERPIECE = QStringLiteral("share_masterpiece");
    // A finished time-lapse video, its path the event's data, offered to the save chooser.
    static inline const QString SHARE_VIDEO = QStringLiteral("share_video");
    // The save dialog's buttons: cancel on the saving face, OK on the saved face, and retry after a
    // failed upload.
    static inline const QString CANCEL_DOCUMENT_SAVE = QStringLiteral("cancel_document_save");
    static inline const QString OK_DOCUMENT_SAVE = QStringLiteral("ok_document_save");
    static inline const QString RETRY_DOCUMENT_SAVE = QStringLiteral("retry_document_save");

    // Requests to the document container.
    static inline const QString TOGGLE_OPTIONS = QStringLiteral("toggle_options");
    static inline const QString TOGGLE_TOOLS = QStringLiteral("toggle_tools");
    static inline const QString SAVE_DOCUMENT = QStringLiteral("save_document");
    // Asks for the time-lapse export's choices.
    static inline const QString EXPORT_VIDEO = QStringLiteral("export_video");
    // The application menu's library item: the library screen opens.
    static inline const QString SHOW_LIBRARY = QStringLiteral("show_library");
    // A colour is being chosen (data: the colour), and the choice is over.
    static inline const QString CHANGING_COLOR = QStringLiteral("changingColor");
    static inline const QString COLOR_CHANGED = QStringLiteral("colorChanged");

    // The picker tool's colour (data: the colour), which the palette takes over.
    static inline const QString FORCE_COLOR = QStringLiteral("forceColor");

    // Notifications on the controller.
    static inline const QString DOCUMENT_RESIZE = QStringLiteral("document_resize");
    static inline const QString STAGE_RESIZE = QStringLiteral("stage_resize");
    static inline const QString TOOL_UPDATE = QStringLiteral("tool_update");
};

} // namespace velmora::events
