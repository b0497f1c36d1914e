#pragma once

#include "runtime/services/FileLayer.h"

#include <memory>

// Puts a file layer in place for the lifetime of the object.
class FileLayerInPlace {
public:
    explicit FileLayerInPlace(std::shared_ptr<rt::FileLayer> layer) { rt::FileLayer::setCurrent(std::move(layer)); }
    ~FileLayerInPlace() { rt::FileLayer::setCurrent(nullptr); }
    FileLayerInPlace(const FileLayerInPlace&) = delete;
    FileLayerInPlace& operator=(const FileLayerInPlace&) = delete;
};
