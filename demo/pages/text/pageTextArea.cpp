#include "demo/pages/text/pageTextArea.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/System.h"

pageTextArea::pageTextArea()
    : containerPageStandIn("pageTextArea") {}

void pageTextArea::setSettings(const rendo::Ref<rendo::JSONItem>& settings) {
    if (!settings)
        throw rendo::NilObjectException();
    m_settings = settings;
    rendo::System::DebugLog("pageTextArea.settings.Set " + settings->ToString());
}
