#pragma once

#include "app/rate/SimpleWindow.h"
#include "runtime/events/Subscriptions.h"

#include <functional>
#include <memory>

namespace velmora::rate {

// The rate prompt: a question with three answers, its words in the language of the interface
// (face 3 for Russian, face 1 otherwise). "yes_btn" opens the store page, "never_btn" stops the
// asking for good, "later_btn" only closes; each destroys the window and then tells the owner.
class LikeWindow : public SimpleWindow {
public:
    enum class Answer { Yes, Later, Never };
    using Answered = std::function<void(Answer)>;

    static std::shared_ptr<LikeWindow> create(IVelmora& owner, Answered answered);
    // The face shown: 1 English, 3 Russian.
    int face() const;
    // What a click on the answer's button does.
    void answer(Answer answer);

private:
    LikeWindow(IVelmora& owner, Answered answered);
    void listenToButtons();
    void showFace();
    void keepOnTop();

    Answered answered_;
    rt::Listener placement_;
    rt::Listener onTop_;
    rt::Subscriptions buttons_;
};

} // namespace velmora::rate
