#pragma once

#include "runtime/host/ScriptRunner.h"

namespace velmora {

// The script steps that open dialogs no control of the workspace opens, and read their answers:
//   dialog NAME [HEADER]  (open the dialog of a type such as "dialog_info" or a class name such as
//                          "userinterface.dialogs.UIImageSelectDialog" through the dialog manager,
//                          with the header; its data is a record whose `bitmap` is a copy of the
//                          painting, which the notification dialog shows as its thumbnail)
//   answers FILE.txt      (the answers and closes of the dialogs opened so far, one line each in
//                          order: the class, the event type and the answer's text fields but `data`)
// They act on the running dialog manager (UI::instance).
class DialogSteps {
public:
    // Registers the steps above in runner (replacing steps of the same names); the answers are kept
    // as long as the runner holds the steps.
    static void installInto(rt::ScriptRunner& runner);
};

} // namespace velmora
