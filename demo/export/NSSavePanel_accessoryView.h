#pragma once

// The base of every container a save panel wrapper (NSSavePanel.h) shows as its accessory view: a
// weak link to the panel that shows it, settings pushed in and read back as a Dictionary or a
// JSONItem through events its subclass implements, and a way to disable all its controls at once.
// The panel wrapper holds the accessory strongly while it is attached; the accessory holds the panel
// only weakly, so neither keeps the other alive.

#include "platform/rendo/core/Dictionary.h"
#include "platform/rendo/core/JSONItem.h"
#include "platform/rendo/core/WeakRef.h"
#include "platform/rendo/ui/ContainerControl.h"

class NSSavePanel;

class NSSavePanel_accessoryView : public rendo::ContainerControl {
public:
    // The handler fills the dictionary, or replaces it (Nil makes reading dictionaryValue raise).
    rendo::Event<void(rendo::Ref<rendo::Dictionary>& settings), NSSavePanel_accessoryView> dataGet {
        this, "dataGet"
    };
    rendo::Event<void(), NSSavePanel_accessoryView> attachedToPanel { this, "attachedToPanel" };
    rendo::Event<void(rendo::Ref<rendo::JSONItem> settings), NSSavePanel_accessoryView> dataSetFromJSONItem {
        this, "dataSetFromJSONItem"
    };
    rendo::Event<rendo::Ref<rendo::JSONItem>(), NSSavePanel_accessoryView> dataGetAsJSONItem {
        this, "dataGetAsJSONItem"
    };

    // The panel that showed this accessory last, while that panel lives; Nil otherwise.
    rendo::Ref<NSSavePanel> panel() const;
    // Replaces the weak link (also with Nil), then raises attachedToPanel.
    void setPanel(const rendo::Ref<NSSavePanel>& panel);

    // A new dictionary the dataGet handler filled; an empty one without a handler.
    // NilObjectException when the handler set it to Nil.
    rendo::Ref<rendo::Dictionary> dictionaryValue();
    // The dataGetAsJSONItem handler's record; Nil without a handler.
    rendo::Ref<rendo::JSONItem> JSONItemValue();
    void setJSONItemValue(const rendo::Ref<rendo::JSONItem>& settings);

    // Disables every control in the accessory (those already disabled too), then the accessory itself.
    // Nothing enables them again. The argument is not used.
    virtual void lockView(const rendo::String& reason = {});

protected:
    virtual void onDataGet(rendo::Ref<rendo::Dictionary>& settings) { dataGet.raise(settings); }
    virtual void onAttachedToPanel() { attachedToPanel.raise(); }
    virtual void onDataSetFromJSONItem(rendo::Ref<rendo::JSONItem> settings) {
        dataSetFromJSONItem.raise(std::move(settings));
    }
    virtual rendo::Ref<rendo::JSONItem> onDataGetAsJSONItem() { return dataGetAsJSONItem.raise(); }

private:
    rendo::Ref<rendo::WeakRef> mpanel;
};
