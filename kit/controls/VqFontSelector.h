#pragma once

// VqFontSelector: picks a font with two pop-up menus, the families (fontFamily) and, below it, the
// faces of the chosen family (fontVariation), each row drawn in its own font. The font is exchanged
// as a PostScript name through fontName. The family list shows the families of the user's locale or
// every installed family, one preference shared by every selector (the user default
// "VqFontMenu.showAllFonts"), flipped from the list's first row and announced to every selector as
// "VqFontMenu.changedWhichFontsAreVisible". The list is built only when the family pop-up is pressed
// while it is stale: at first, and after that notification or a change of the system locale.
//
// Events: changed (once per pick a person makes; never for fontName set by code), fontNotFound (the
// PostScript name that has no font), Open (the framework's, raised when the family pop-up opens).
// A family without members (none of the installed fonts say so, but a list may) leaves fontVariation
// empty and disabled, and fontName answers "" then.

#include "kit/notifications/vqNotificationCenter.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/controls/PopupMenu.h"

class VqFontSelector : public rendo::ContainerControl, public vqNotificationListener {
public:
    rendo::Event<void(), VqFontSelector> changed { this, "changed" };
    rendo::Event<void(rendo::String postScriptName), VqFontSelector> fontNotFound { this, "fontNotFound" };

    VqFontSelector();

    static rendo::String kCaptionShowLessFonts(const rendo::String& languageCode = "");
    static rendo::String kCaptionShowMoreFonts(const rendo::String& languageCode = "");
    static rendo::String kSystemFont(const rendo::String& languageCode = "");

    // The selected face's PostScript name; "" while no family row (or the toggle row) is selected.
    rendo::String fontName() const;
    // Selects the font's family (appending its row when the list lacks it) and face. An empty name
    // does nothing; a name without a font raises fontNotFound and changes nothing.
    void setFontName(const rendo::String& name);

    // The PostScript name of the system font, for a selector that is to show it.
    static rendo::String systemFontName();

    static bool showAllFonts();
    // Stores, writes the user default and announces the preference.
    static void setShowAllFonts(bool all);

    const rendo::Ref<rendo::PopupMenu>& fontFamily() const { return m_fontFamily; }
    const rendo::Ref<rendo::PopupMenu>& fontVariation() const { return m_fontVariation; }

    // Refills the family list (see the class comment).
    void rebuildMenu();
    // Whether the family list is stale.
    bool menuNeedsBuilding() const { return m_menuNeedsBuilding; }

    void notificationReceived(const rendo::String& name, const rendo::Variant& value,
                              const rendo::Variant& sender) override;

protected:
    virtual void onChanged() { changed.raise(); }
    virtual void onFontNotFound(rendo::String postScriptName) {
        fontNotFound.raise(std::move(postScriptName));
    }
    void onOpen() override;
    void onClose() override;

private:
    void fontFamily_Open();
    bool fontFamily_MouseDown(int x, int y);
    void fontFamily_Change();
    void fontVariation_Change();
    void listMembers(const rendo::String& family);
    // The family names the list shows now, in their order.
    static std::vector<rendo::String> familyNames();
    // Gives the row's native item the title in the named font; nothing when there is no such font.
    void styleRow(rendo::PopupMenu& menu, std::int64_t row, const rendo::String& text, id font);

    rendo::Ref<rendo::PopupMenu> m_fontFamily;
    rendo::Ref<rendo::PopupMenu> m_fontVariation;
    bool m_menuNeedsBuilding { true };
    bool m_updating { false };
    rendo::String m_lastSelectedFont;
};
