#include "tests/support/Harness.h"
#include "tools/layer-check/LayerCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kivo::layers::checkTree;
using kivo::layers::findQtAboveThePlatform;
using kivo::layers::findUpwardIncludes;
using kivo::layers::layerOf;

// A source tree in the sandbox, laid out as the project's, with files written on demand.
class LayerCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root);
    }

    void write(const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }

    // A tree whose every include points down or sideways, as the project's own do.
    void writeCleanTree() {
        write("platform/objc/ObjC.h", "#pragma once\n#include <cstddef>\n");
        write("platform/cocoa/Foundation.h", "#include \"platform/objc/ObjC.h\"\n");
        // The platform keeps Qt in its .cpp files and in headers that only it includes.
        write("platform/rendo/core/Object.h", "#include \"platform/cocoa/Foundation.h\"\nclass QObject;\n");
        write("platform/rendo/core/detail/ObjectQt.h", "#include <QObject>\n#include <QtCore/QPointer>\n");
        write(
            "platform/rendo/core/Object.cpp",
            "#include \"platform/rendo/core/Object.h\"\n#include \"platform/rendo/core/detail/ObjectQt.h\"\n"
            "#include <QWidget>\n");
        write("bridge/support/Values.cpp",
              "#include \"bridge/support/Values.h\"\n#include \"platform/rendo/core/Object.h\"\n");
        write("kit/util/Helpers.cpp",
              "#include \"bridge/support/Values.h\"\n#include \"kit/util/Helpers.h\"\n");
        write("app/shell/App.cpp", "#include \"kit/notifications/Centre.h\"\n");
        write("demo/Window.cpp", "#include \"app/shell/App.h\"\n#include \"platform/objc/ObjC.h\"\n");
        // Outside the layers anything goes, and a commented-out include is no include.
        write("tests/kit/HelpersTests.cpp", "#include \"demo/Window.h\"\n");
        write("kit/util/Notes.h", "// #include \"demo/Window.h\"\n");
        write("kit/util/README.txt", "#include \"demo/Window.h\"\n");
    }

    const fs::path root = kivo::test::sandboxHome() / "layer-tree";
};

TEST_F(LayerCheckTest, LayersFollowTheTableFromTheBottomUp) {
    struct Case {
        const char* path;
        std::optional<std::size_t> layer;
    };
    const std::vector<Case> cases {
        { "platform/objc/ObjC.h", 0 },
        { "platform/cocoa/appkit/NSView.h", 1 },
        { "platform/rendo/ui/Window.h", 2 },
        { "bridge/support/FileNames.h", 3 },
        { "kit/notifications/vqNotificationCenter.h", 4 },
        { "app/shell/App.h", 5 },
        { "demo/program/main.cpp", 6 },
        { "platform/Other.h", std::nullopt },
        { "tests/kit/KitTest.h", std::nullopt },
        { "kitchen/Sink.h", std::nullopt },
        { "QtCore/QString", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(layerOf(c.path), c.layer) << c.path;
}

TEST_F(LayerCheckTest, ACleanTreePasses) {
    writeCleanTree();
    std::ostringstream out;
    EXPECT_EQ(checkTree(root, out), 0);
    EXPECT_EQ(out.str(), "");
}

TEST_F(LayerCheckTest, APlantedUpwardIncludeFailsTheCheckAndIsNamed) {
    writeCleanTree();
    write("bridge/wrappers/NSArray.cpp",
          "#include \"bridge/support/Values.h\"\n\n#include \"kit/util/FileNames.h\"\n");
    std::ostringstream out;
    EXPECT_EQ(checkTree(root, out), 1);
    EXPECT_NE(out.str().find(
                  "bridge/wrappers/NSArray.cpp:3: includes kit/util/FileNames.h, but kit lies above bridge"),
              std::string::npos)
        << out.str();
}

TEST_F(LayerCheckTest, EveryFormOfAnUpwardIncludeIsFound) {
    writeCleanTree();
    write("kit/lists/SourceList.h", "#include \"app/notifications/Centre.h\"\n");
    write("platform/objc/Loader.cpp", "  #  include <platform/cocoa/Foundation.h>\n");
    write("platform/cocoa/Bundle.cpp", "#include \"platform/rendo/core/Object.h\"\n");
    write("kit/util/Relative.cpp",
          "#include \"../../demo/Window.h\"\n#include \"../notifications/Centre.h\"\n");
    write("app/shell/Menus.hpp", "#include \"demo/Window.h\"\n");

    struct Expected {
        std::string file;
        int line;
        std::string included;
    };
    const std::vector<Expected> expected {
        { "app/shell/Menus.hpp", 1, "demo/Window.h" },
        { "kit/lists/SourceList.h", 1, "app/notifications/Centre.h" },
        { "kit/util/Relative.cpp", 1, "demo/Window.h" },
        { "platform/cocoa/Bundle.cpp", 1, "platform/rendo/core/Object.h" },
        { "platform/objc/Loader.cpp", 1, "platform/cocoa/Foundation.h" },
    };
    const auto found = findUpwardIncludes(root);
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].file, expected[i].file);
        EXPECT_EQ(found[i].line, expected[i].line) << found[i].file;
        EXPECT_EQ(found[i].included, expected[i].included) << found[i].file;
    }
}

TEST_F(LayerCheckTest, QtInAHeaderReachedFromAboveThePlatformFailsTheCheck) {
    writeCleanTree();
    // Reached from the bridge through a header of the runtime's stand-in.
    write("platform/cocoa/Foundation.h",
          "#include \"platform/objc/ObjC.h\"\n#include \"platform/cocoa/Geometry.h\"\n");
    write("platform/cocoa/Geometry.h",
          "#pragma once\n#include <QRectF>\n#include <QtCore/QPoint>\n#include <qglobal.h>\n");
    write("kit/util/Painting.cpp", "#include \"platform/rendo/core/Object.h\"\n#include <QPainter>\n");
    // A header only the platform includes may use Qt.
    write("platform/rendo/ui/detail/Widgets.h", "#include <QWidget>\n");

    struct Expected {
        std::string file;
        int line;
        std::string included;
    };
    const std::vector<Expected> expected {
        { "kit/util/Painting.cpp", 2, "QPainter" },
        { "platform/cocoa/Geometry.h", 2, "QRectF" },
        { "platform/cocoa/Geometry.h", 3, "QtCore/QPoint" },
        { "platform/cocoa/Geometry.h", 4, "qglobal.h" },
    };
    const auto found = findQtAboveThePlatform(root);
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].file, expected[i].file);
        EXPECT_EQ(found[i].line, expected[i].line) << found[i].file;
        EXPECT_EQ(found[i].included, expected[i].included) << found[i].file;
    }

    std::ostringstream out;
    EXPECT_EQ(checkTree(root, out), 1);
    EXPECT_NE(out.str().find("platform/cocoa/Geometry.h:2: includes QRectF, a Qt header, in a header that "
                             "bridge/support/Values.cpp reaches"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("kit/util/Painting.cpp:2: includes QPainter, a Qt header, above the platform"),
              std::string::npos)
        << out.str();
}

TEST_F(LayerCheckTest, AMissingRootIsAnErrorNotAPass) {
    std::ostringstream out;
    EXPECT_EQ(checkTree(root / "absent", out), 2);
}

} // namespace
