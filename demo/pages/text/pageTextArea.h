#pragma once

// The text areas page, a page container; it shows its name until the page's own work comes, and
// keeps the settings object it is given.

#include "demo/pages/PageStandIn.h"
#include "platform/rendo/core/JSONItem.h"

class pageTextArea : public demo::containerPageStandIn {
public:
    pageTextArea();

    // The page's options: the given object itself, not a copy, so that the main window's record
    // (which hands the same object to every text areas page) sees what the page writes into it.
    // NilObjectException for Nil.
    const rendo::Ref<rendo::JSONItem>& settings() const { return m_settings; }
    void setSettings(const rendo::Ref<rendo::JSONItem>& settings);

private:
    rendo::Ref<rendo::JSONItem> m_settings;
};
