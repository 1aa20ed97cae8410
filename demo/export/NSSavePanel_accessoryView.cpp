#include "demo/export/NSSavePanel_accessoryView.h"

#include "demo/export/NSSavePanel.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/RectControl.h"

rendo::Ref<NSSavePanel> NSSavePanel_accessoryView::panel() const {
    return mpanel ? std::dynamic_pointer_cast<NSSavePanel>(mpanel->Value()) : nullptr;
}

void NSSavePanel_accessoryView::setPanel(const rendo::Ref<NSSavePanel>& panel) {
    mpanel = rendo::New<rendo::WeakRef>(panel);
    onAttachedToPanel();
}

rendo::Ref<rendo::Dictionary> NSSavePanel_accessoryView::dictionaryValue() {
    auto settings = rendo::New<rendo::Dictionary>();
    onDataGet(settings);
    if (!settings)
        throw rendo::NilObjectException(
            "NSSavePanel_accessoryView.dictionaryValue: dataGet left no dictionary.");
    return settings;
}

rendo::Ref<rendo::JSONItem> NSSavePanel_accessoryView::JSONItemValue() {
    return onDataGetAsJSONItem();
}

void NSSavePanel_accessoryView::setJSONItemValue(const rendo::Ref<rendo::JSONItem>& settings) {
    onDataSetFromJSONItem(settings);
}

void NSSavePanel_accessoryView::lockView(const rendo::String&) {
    for (std::int64_t index = 0; index < ControlCount(); ++index)
        if (auto control = std::dynamic_pointer_cast<rendo::RectControl>(ControlParent::Control(index)))
            control->setEnabled(false);
    setEnabled(false);
}
