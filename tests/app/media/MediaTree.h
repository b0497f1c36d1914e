#pragma once

#include "app/utils/configreader/datalayer/XMLStorage.h"

#include <QFile>
#include <gtest/gtest.h>

// The storage tree of an installed media file, parsed as the loader parses it.
inline velmora::utils::configreader::datalayer::StoragePtr mediaTree(const QString& name) {
    QFile file(QStringLiteral(VELMORA_MEDIA_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << name.toStdString();
        return nullptr;
    }
    pugi::xml_document document;
    const QByteArray text = file.readAll();
    const auto result = document.load_buffer(text.constData(), text.size());
    EXPECT_TRUE(result) << name.toStdString() << ": " << result.description();
    return std::make_shared<velmora::utils::configreader::datalayer::XMLStorage>(document);
}
