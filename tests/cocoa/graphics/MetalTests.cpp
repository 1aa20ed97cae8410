#include "tests/cocoa/graphics/GraphicsTest.h"

#include "platform/cocoa/coregraphics/CGDisplay.h"
#include "platform/cocoa/metal/GpuName.h"
#include "platform/cocoa/metal/Metal.h"
#include "tests/support/Harness.h"

#include <fstream>
#include <sstream>

namespace kivo::test {

namespace {

class MetalTest : public GraphicsTest {};

const char* const kPciIds = "# comment\n"
                            "1002  Advanced Micro Devices, Inc. [AMD/ATI]\n"
                            "\t7340  Navi 14 [Radeon RX 5500/5500M / Pro 5500M]\n"
                            "\t\t106b 0210  Radeon Pro 5500M\n"
                            "8086  Intel Corporation\n"
                            "\t3e9b  UHD Graphics 630 (Mobile)\n"
                            "10de  NVIDIA Corporation\n";

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

} // namespace

TEST_F(MetalTest, PciDatabaseNamesVendorAndDevice) {
    struct Case {
        unsigned vendor, device;
        const char* name;
    } cases[] = {
        { 0x1002, 0x7340, "AMD/ATI Radeon RX 5500/5500M / Pro 5500M" },
        { 0x8086, 0x3e9b, "Intel Corporation UHD Graphics 630 (Mobile)" },
        { 0x8086, 0x7340, "" }, // a device of another vendor
        { 0x10de, 0x1234, "" },
    };
    for (const Case& c : cases) {
        std::istringstream database(kPciIds);
        EXPECT_EQ(cocoa::metal::pciDeviceName(database, c.vendor, c.device), c.name);
    }
}

TEST_F(MetalTest, DrmCardsAreNamedOrShownById) {
    const std::filesystem::path folder = sandboxHome() / "gpu";
    std::filesystem::remove_all(folder); // a repeat starts with no cards again
    std::filesystem::path root = folder / "drm";
    std::filesystem::path ids = folder / "pci.ids";
    EXPECT_EQ(cocoa::metal::drmGpuName(root, { ids }), "");
    writeFile(root / "card0-HDMI-A-1" / "status", "connected\n");
    writeFile(root / "card1" / "device" / "vendor", "0x8086\n");
    writeFile(root / "card1" / "device" / "device", "0x3e9b\n");
    EXPECT_EQ(cocoa::metal::drmGpuName(root, { ids }), "GPU 8086:3e9b");
    writeFile(ids, kPciIds);
    EXPECT_EQ(cocoa::metal::drmGpuName(root, { folder / "absent.ids", ids }),
              "Intel Corporation UHD Graphics 630 (Mobile)");
}

// The offscreen platform has no OpenGL to ask; whatever device there is has a name.
TEST_F(MetalTest, DeviceIsSharedAndNamed) {
    EXPECT_EQ(cocoa::metal::openGLRendererName(), "");
    id device = MTLCreateSystemDefaultDevice();
    if (device) {
        EXPECT_FALSE(cocoa::toStdString(objc::send<id>(device, "name"_sel)).empty());
    }
    id again = CGDirectDisplayCopyCurrentMetalDevice(CGMainDisplayID());
    EXPECT_EQ(again, device);
    EXPECT_NE(CGMainDisplayID(), kCGNullDirectDisplay);
    EXPECT_EQ(CGDirectDisplayCopyCurrentMetalDevice(4242), nil);
    objc_release(device);
    objc_release(again);
}

} // namespace kivo::test
