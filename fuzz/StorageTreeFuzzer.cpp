// XML text into the storage tree, walked and merged as the configuration is.
#include "FuzzSupport.h"

#include "app/utils/configreader/factory/DataStorageFactory.h"
#include "runtime/codecs/Xml.h"

using velmora::utils::configreader::factory::DataStorageFactory;

// Results are discarded, so only a crash or a sanitizer report marks an input as failing; text
// that yields no document or no tree ends early with 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rt::Xml::Parsed parsed = rt::Xml::parse(QString::fromUtf8(fuzz::bytesOf(data, size)));
    if (!parsed.document)
        return 0;
    const auto tree = DataStorageFactory::getStorage(*parsed.document);
    if (!tree)
        return 0;
    for (const char* path : {"config.tools.tool[id=eraser]", "config.brushes.brush[3]", "a.b[x=1].c",
                             "dialogs.eraseall.caption", "config.brushes.brush[br=3].thumbnail.url"})
        if (const auto node = tree->getStorageByPath(path))
            node->toString();
    for (const QString& key : tree->getMap())
        tree->getStorageAsArray(key);
    tree->toString();
    rt::Xml::serialize(*parsed.document);
    // Source and target are the same object here, which exercises merging under aliasing; it runs
    // last so the walks above see the tree as parsed.
    tree->merge(*tree);
    return 0;
}
