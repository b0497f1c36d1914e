#pragma once

#include "publish/Database.h"
#include "publish/Lookup.h"
#include "publish/PictureBytes.h"
#include "publish/UploadForm.h"

namespace publish {

// The stored pictures and thumbnails by id. A picture id belongs to the uid that first stored its
// picture or thumbnail: the same uid may replace either, another may store neither.
//
// Storing: 1. refuse when another uid holds the id; 2. keep the bytes whole; 3. write the row, which
// makes them visible (the row's own condition refuses a uid that took the id meanwhile).
class Gallery {
public:
    enum class Outcome { Stored, Taken, Failed };

    Gallery(Database& database, PictureBytes& bytes) : database_(database), bytes_(bytes) {}

    Outcome store(const Upload& upload);
    // The bytes stored under id and kind.
    Lookup<QByteArray> image(const QString& id, PictureKind kind);
    // Whether a picture (not only a thumbnail) is stored under id.
    Lookup<bool> hasPicture(const QString& id);

private:
    // A uid other than the upload's that holds an image under its id.
    Lookup<QString> otherOwner(const Upload& upload);

    Database& database_;
    PictureBytes& bytes_;
};

} // namespace publish
