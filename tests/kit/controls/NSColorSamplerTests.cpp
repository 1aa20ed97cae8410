// The colour sampler: a pick through the desktop portal raises colorChoosen once and keeps the
// colour, a cancelled sampling drops it, a second pick replaces the first; before macOS 10.15 show
// only logs.

#include "bridge/support/ObjCValues.h"
#include "kit/controls/NSColorSampler.h"
#include "platform/objc/AutoreleasePool.h"
#include "tests/kit/controls/ControlsTest.h"
#include "tests/support/PrivateBus.h"

#include <QDBusArgument>
#include <QDBusObjectPath>

#include <atomic>

namespace kivo::test {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalObject = QStringLiteral("/org/freedesktop/portal/desktop");

// What the fake portal answers the next PickColor with.
struct PortalAnswer {
    unsigned response = 0; // 0 picked, 1 cancelled
    double red = 0, green = 0, blue = 0;
};

class ColorSamplerTest : public ControlsTest {
protected:
    void SetUp() override {
        if (!m_bus.isRunning())
            GTEST_SKIP() << m_bus.failure().toStdString();
        m_portal = &m_bus.serve(kPortalService, kPortalObject,
                                [this](const QDBusMessage& call) { return answer(call); });
        sampler->colorChoosen = [this] { ++chosen; };
        window->AddControl(sampler);
        show();
    }

    // Shows the sampler with the portal answering `next`, and runs until `done` holds.
    bool sample(PortalAnswer next, const std::function<bool()>& done) {
        m_next = next;
        sampler->show();
        return runUntil(done);
    }

    static double redOf(id color) { return objc::send<double>(color, "redComponent"_sel); }

    rendo::Ref<KIVO::NSColorSampler> sampler = rendo::New<KIVO::NSColorSampler>();
    int chosen = 0;

private:
    // The portal's side, on the services' thread: the response signal of the request the call
    // names, then the request's path.
    QVariantList answer(const QDBusMessage& call) {
        const PortalAnswer next = m_next;
        const QString token =
            qdbus_cast<QVariantMap>(call.arguments().value(1)).value("handle_token").toString();
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                 .arg(call.service().mid(1).replace(u'.', u'_'), token);
        QDBusArgument color;
        color.beginStructure();
        color << next.red << next.green << next.blue;
        color.endStructure();
        QDBusMessage response =
            QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response");
        response << next.response << QVariantMap { { "color", QVariant::fromValue(color) } };
        m_portal->connection().send(response);
        return { QVariant::fromValue(QDBusObjectPath(path)) };
    }

    PrivateBus m_bus;
    FakeService* m_portal = nullptr;
    PortalAnswer m_next;
};

} // namespace

TEST_F(ColorSamplerTest, APickIsKeptReplacedByTheNextAndDroppedByACancel) {
    EXPECT_EQ(sampler->selectedRendoColor(), rendo::Color());
    ASSERT_TRUE(sample({ 0, 1.0, 0.0, 0.0 }, [&] { return chosen == 1; }));
    id first = sampler->selectedNSColor();
    ASSERT_NE(first, nil);
    EXPECT_EQ(sampler->selectedRendoColor(), rendo::RGB(255, 0, 0));
    objc_retain(first);
    const auto held = objc::send<NSUInteger>(first, "retainCount"_sel);
    {
        // The replaced colour is let go through the pool of the turn that replaced it.
        objc::AutoreleasePool pool;
        ASSERT_TRUE(sample({ 0, 0.0, 0.0, 1.0 }, [&] { return chosen == 2; }));
    }
    EXPECT_EQ(sampler->selectedRendoColor(), rendo::RGB(0, 0, 255));
    EXPECT_EQ(objc::send<NSUInteger>(first, "retainCount"_sel), held - 1) << "the first colour is let go";
    objc_release(first);

    ASSERT_TRUE(sample({ 1 }, [&] { return sampler->selectedNSColor() == nil; }));
    EXPECT_EQ(chosen, 2) << "a cancel raises nothing";
    EXPECT_EQ(sampler->selectedRendoColor(), rendo::Color());
}

// Before 10.15 AppKit has no sampler: show only logs, and the answer is kept for the process.
TEST(ColorSamplerOldSystem, ShowOnlyLogsBefore10_15) {
    cocoa::setReportedOSVersion(10, 14);
    rendo::System::clearDebugLog();
    auto sampler = rendo::New<KIVO::NSColorSampler>();
    int chosen = 0;
    sampler->colorChoosen = [&] { ++chosen; };
    sampler->show();
    cocoa::resetReportedOSVersion();
    sampler->show();
    processEvents();
    EXPECT_EQ(loggedLines(), (std::vector<std::string> {
                                 "NSColorSampler.showNSColorSampler requires macOS 10.15 or newer",
                                 "NSColorSampler.showNSColorSampler requires macOS 10.15 or newer" }));
    EXPECT_EQ(chosen, 0);
}

} // namespace kivo::test
