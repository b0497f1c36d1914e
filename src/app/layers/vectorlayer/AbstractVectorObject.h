#pragma once

#include "app/layers/vectorlayer/IVectorObject.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/Subscriptions.h"

#include <memory>

namespace velmora {
class IVelmora;
}

namespace velmora::layers::vectorlayer {

class Selection;
class VectorLayer;

// The display node of a placed object. Its content lives in `container`, which carries the working
// matrix, so the matrix acts about the object's own origin; the node's position is the object's.
//
// Pointer, while the selection tool is active: a click selects the object (a new Selection in its
// parent), hovering shows a faint frame. With any tool a press elsewhere on the stage deselects; a
// press on a selected object or its frame drags the selection, and its fingers go no further (the
// canvas does not pan under a picture being moved).
class AbstractVectorObject : public rt::Sprite, public IVectorObject {
public:
    static inline const QString REDRAW_OBJECT = QStringLiteral("redraw_object");
    static inline const QString UPDATE = QStringLiteral("update");
    static inline const QString DESTROY = QStringLiteral("destroy");
    // Bubbling, after each change the object keeps (a committed position, matrix or picture) and
    // before a destroy that is not silent: what a journal of the layer listens to.
    static inline const QString COMMITTED = QStringLiteral("object_committed");

    ~AbstractVectorObject() override;

    IVectorLayer* layer() const override;
    const rt::Record& getData() const override { return object_data_; }
    void setData(const rt::Record& source, bool silently = false) override;
    const rt::Matrix& getMatrix() const override { return object_matrix_; }
    const rt::Matrix& getNativeMatrix() const override { return object_native_matrix_; }
    void applyMatrix(const rt::Matrix& matrix, bool impactData = false) override;
    void setPosition(rt::Point point) override;
    rt::Point getNativePosition() const override { return native_position_; }
    void destroy(bool silently = true) override;

    bool isActive() const { return isActive_; }
    // A locked object notes no changes.
    void setLocked(bool locked) { locked_ = locked; }
    // The frame the object is selected in, or null.
    std::shared_ptr<Selection> selection() const { return selection_.lock(); }
    // Puts a new selection frame around the object alone, replacing its frames.
    std::shared_ptr<Selection> select();
    // Removes the object's selection and hover frames.
    void deselect();

protected:
    // vectorLayer may be null (an object built apart from a layer); it must outlive the object.
    AbstractVectorObject(IVelmora& document, VectorLayer* vectorLayer, QString className);
    // Puts the working matrix on the container and tells the parent ("redraw_object", bubbling).
    virtual void redraw();
    // Unless the object is locked: gives the record a uid when it has none and raises COMMITTED.
    void noteUpdate();
    // Listens to the pointer; tool classes call it once built.
    void listenToPointer();

    IVelmora& document() const { return document_; }
    VectorLayer* vectorLayer() const { return vector_layer_; }
    const rt::SpritePtr& container() const { return container_; }
    rt::Record& data() { return object_data_; }

private:
    void onAddedToStage();
    void onStagePress(rt::Event& event);
    void onTouchBegin(rt::Event& event);
    void showHover();
    void removeHover();
    bool hitsFrames(rt::Point stagePoint) const;

    IVelmora& document_;
    VectorLayer* vector_layer_;
    bool isActive_ = true;
    bool locked_ = false;
    rt::Record object_data_;
    rt::Point native_position_;
    rt::SpritePtr container_;
    rt::Matrix object_matrix_;
    rt::Matrix object_native_matrix_;
    std::weak_ptr<Selection> selection_;
    std::weak_ptr<Selection> temp_selection_;
    rt::Subscriptions subscriptions_;
    rt::Subscriptions stageSubscriptions_;
};

using VectorObjectPtr = std::shared_ptr<AbstractVectorObject>;

} // namespace velmora::layers::vectorlayer
