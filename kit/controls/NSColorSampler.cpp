#include "kit/controls/NSColorSampler.h"

#include "bridge/support/ObjCValues.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/ObjCBlock.h"
#include "platform/rendo/system/System.h"

#include <utility>

namespace KIVO {

namespace {

// AppKit's class, looked up once on the first show; nil where the system lacks it.
Class samplerClass() {
    static Class cls = NSClassFromString("NSColorSampler");
    return cls;
}

} // namespace

// One native sampler and the control it reports to (held weakly). The sampler is released once its
// handler has run, or with the block if AppKit never calls it.
class NSColorSampler::Sampling : public rendo::Object {
public:
    Sampling(const rendo::Ref<NSColorSampler>& owner, id sampler)
        : m_owner(owner)
        , m_sampler(sampler) {}
    ~Sampling() override { objc_release(m_sampler); }

    void handle(std::int64_t color) {
        if (auto owner = m_owner.lock())
            owner->selectionHandler(color);
        objc_release(std::exchange(m_sampler, nil));
    }

private:
    std::weak_ptr<NSColorSampler> m_owner;
    id m_sampler;
};

NSColorSampler::NSColorSampler() {
    Close.keep();
}

NSColorSampler::~NSColorSampler() {
    objc_release(m_selectedNSColor);
}

void NSColorSampler::show() {
    Class cls = samplerClass();
    if (!cls) {
        rendo::System::DebugLog("NSColorSampler.showNSColorSampler requires macOS 10.15 or newer");
        return;
    }
    id sampler = objc::send<id>(objc::send<id>(reinterpret_cast<id>(cls), "alloc"_sel), "init"_sel);
    auto sampling =
        rendo::New<Sampling>(std::static_pointer_cast<NSColorSampler>(shared_from_this()), sampler);
    rendo::ObjCBlock handler(rendo::Delegate<void(std::int64_t)>::Bind(sampling, &Sampling::handle));
    objc::send<void>(sampler, "showSamplerWithSelectionHandler:"_sel, handler.Handle());
}

rendo::Color NSColorSampler::selectedRendoColor() const {
    return m_selectedNSColor ? KIVO::rendoColorFromNSColor(m_selectedNSColor) : rendo::Color();
}

void NSColorSampler::selectionHandler(std::int64_t color) {
    dropColor();
    if (!color)
        return;
    m_selectedNSColor = objc_retain(objc::toId(color));
    onColorChoosen();
}

void NSColorSampler::onClose() {
    dropColor();
}

// The held colour goes with the current autorelease pool, so a caller that just read it keeps it
// for the rest of its turn.
void NSColorSampler::dropColor() {
    if (m_selectedNSColor)
        objc_autorelease(std::exchange(m_selectedNSColor, nil));
}

} // namespace KIVO
