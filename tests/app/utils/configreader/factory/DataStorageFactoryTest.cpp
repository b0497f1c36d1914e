/*
 * Checks that the factory picks the node class from the kind of source. An XML document, an
 * element or a reference to a document gives an XML storage, a record gives the plain one, and an
 * empty source gives null.
 */
#include "app/utils/configreader/factory/DataStorageFactory.h"

#include "app/utils/configreader/datalayer/XMLStorage.h"
#include "runtime/core/Record.h"

#include <gtest/gtest.h>

using namespace velmora::utils::configreader;

TEST(DataStorageFactory, ChoosesTheNodeKindBySource) {
    auto document = std::make_shared<pugi::xml_document>();
    ASSERT_TRUE(document->load_string("<a k='v'><b>t</b></a>"));

    const auto fromDocument = factory::DataStorageFactory::getStorage(*document);
    ASSERT_TRUE(std::dynamic_pointer_cast<datalayer::XMLStorage>(fromDocument));
    EXPECT_EQ(fromDocument->getStorageByPath("a.b")->toString(), "t");
    // A tree built from an element starts inside it, so the attribute k and the child b are its
    // top keys. From the document, the top key is a.
    const auto fromElement = factory::DataStorageFactory::getStorage(document->child("a"));
    EXPECT_EQ(fromElement->getMap(), (QStringList{"k", "b"}));
    EXPECT_TRUE(std::dynamic_pointer_cast<datalayer::XMLStorage>(
        factory::DataStorageFactory::getStorage(rt::Value::ref(document))));

    const auto fromRecord = factory::DataStorageFactory::getStorage(rt::Record{{"x", 1}});
    ASSERT_TRUE(fromRecord);
    // An XML storage also works through the base type, so the failed cast is what shows the plain
    // kind.
    EXPECT_FALSE(std::dynamic_pointer_cast<datalayer::XMLStorage>(fromRecord));
    EXPECT_EQ(fromRecord->getStorageAsString("x"), "1");

    EXPECT_FALSE(factory::DataStorageFactory::getStorage(rt::Value()));
    EXPECT_FALSE(factory::DataStorageFactory::getStorage(rt::Value("")));
    EXPECT_FALSE(factory::DataStorageFactory::getStorage(pugi::xml_node()));
}
