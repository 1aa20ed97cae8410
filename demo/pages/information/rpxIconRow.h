#pragma once

// rpxIconRow: the base of the report rows that show an icon: it keeps a full-colour and a
// single-colour image and shows one in its icon well. The full-colour image is shown while the
// kit says toolbar icons should be in full colour (always before macOS 11), the single-colour one
// otherwise; the choice is made again when the user's icon choice is announced
// ("VqApplicationUseFullColorIconsInsteadOfGrey"), from Open to Close. The shown image must not be
// Nil: a Nil single-colour image is safe only before macOS 11.

#include "bridge/wrappers/NSImage.h"
#include "kit/notifications/vqNotificationCenter.h"
#include "kit/stackview/VqStackViewItem.h"
#include "platform/rendo/ui/controls/ImageWell.h"

class rpxIconRow : public VqStackViewItem, public vqNotificationListener {
public:
    rpxIconRow(rendo::Ref<bridge::NSImage> iconFullColor, rendo::Ref<bridge::NSImage> iconSingleColor);

    const rendo::Ref<bridge::NSImage>& iconFullColor() const { return m_iconFullColor; }
    const rendo::Ref<bridge::NSImage>& iconSingleColor() const { return m_iconSingleColor; }
    // The image the rule picks now.
    const rendo::Ref<bridge::NSImage>& shownIcon() const;
    const rendo::Ref<rendo::ImageWell>& iconWell() const { return m_iconWell; }

    void notificationReceived(const rendo::String& name, const rendo::Variant& value,
                              const rendo::Variant& sender) override;

protected:
    void onOpen() override;
    void onClose() override;
    // Shows the image the rule picks in the well.
    void updateIcon();
    // Places the well at (left, top) with the given side.
    void placeIconWell(int left, int top, int side);

private:
    rendo::Ref<bridge::NSImage> m_iconFullColor;
    rendo::Ref<bridge::NSImage> m_iconSingleColor;
    rendo::Ref<rendo::ImageWell> m_iconWell;
};
