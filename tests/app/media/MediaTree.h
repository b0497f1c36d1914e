/*
 * Opens a file below the media directory fixed at build time, parses it as UTF-8 XML and returns
 * its storage tree, or reports a test failure and returns null.
 */
#pragma once

#include "app/utils/configreader/datalayer/XMLStorage.h"
#include "runtime/codecs/Xml.h"

#include <QFile>
#include <gtest/gtest.h>

// The storage tree of an installed media file, parsed as the loader parses it.
inline velmora::utils::configreader::datalayer::StoragePtr mediaTree(const QString& name) {
    QFile file(QStringLiteral(VELMORA_MEDIA_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        // ADD_FAILURE records the failure but does not end the test, so callers still have to
        // check for null.
        ADD_FAILURE() << "cannot open " << name.toStdString();
        return nullptr;
    }
    const rt::Xml::Parsed parsed = rt::Xml::parse(QString::fromUtf8(file.readAll()));
    if (!parsed.document) {
        ADD_FAILURE() << name.toStdString() << ": " << parsed.error.toStdString();
        return nullptr;
    }
    return std::make_shared<velmora::utils::configreader::datalayer::XMLStorage>(*parsed.document);
}
