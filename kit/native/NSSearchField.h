#pragma once

// NSSearchField: the kit's search box, a canvas hosting a native search field (of the run-time
// class "VqSearchField") whose delegate and target is a "VqSearchFieldDelegate" object. Every edit
// a person makes raises textChanged; each search action the field sends raises performSearch, at
// the moment searchAction chooses. Before Open, stringValue reads empty and drops what is written;
// searchAction and placeholder are stored and applied by Open. Close ends the callbacks: it takes
// the field's target and delegate away before it releases the delegate object, so a field that
// outlives the canvas (in a toolbar) never messages a freed object; a control that goes unclosed
// does the same as it goes.
//
// | searchAction    | sendsWholeSearchString | sendsSearchStringImmediately | the action is sent           |
// |-----------------|------------------------|------------------------------|------------------------------|
// | 0 immediately   | NO                     | YES                          | after every edit             |
// | 1 afterPause    | NO                     | NO                           | after a short pause in typing |
// | 2 onReturn      | YES                    | YES                          | on Return or the search icon |
//
// Events: Open (before searchAction is applied), textChanged, performSearch. The class keeps Close
// and GotFocus; its close still raises Close, for a subclass that offers it to its owner.

#include "bridge/registry/NSObjectToRendoMap.h"
#include "platform/rendo/ui/Canvas.h"

#include <cstdint>

namespace KIVO {

class NSSearchField : public rendo::Canvas {
public:
    enum class searchActionOptions : std::int64_t { immediately = 0, afterPause = 1, onReturn = 2 };

    rendo::Event<void(), NSSearchField> textChanged { this, "textChanged" };
    // The event "performSearch"; performSearch() raises it.
    rendo::Event<void(), NSSearchField> performSearchEvent { this, "performSearch" };

    NSSearchField();
    ~NSSearchField() override;

    // The native field; nil until Open, kept after Close.
    id NSSearchFieldHandle() const { return m_field; }

    rendo::String stringValue() const;
    // Blank text clears the field; other text is set as it is.
    void setStringValue(const rendo::String& value);
    std::int64_t searchAction() const { return m_searchAction; }
    // A value other than 0, 1 or 2 is stored and sends nothing.
    void setSearchAction(std::int64_t action);
    const rendo::String& placeholder() const { return m_placeholder; }
    void setPlaceholder(const rendo::String& placeholder);
    // Stored, and asks the field for a new layout; the native field keeps its own placeholder layout.
    bool centersPlaceholder() const { return m_centersPlaceholder; }
    void setCentersPlaceholder(bool centers);
    // On, the field is fully transparent while it is empty and without the focus; it shows as soon as
    // it has either, and goes again when it is left empty.
    bool appStoreStyle() const { return m_appStoreStyle; }
    void setAppStoreStyle(bool appStoreStyle);
    bool enabled() const { return Enabled(); }

    // Raises performSearch through onPerformSearch, which a subclass may override.
    void performSearch() { onPerformSearch(); }

    // The class's map from delegate and field to kit control; Nil until the first Open.
    static const rendo::Ref<bridge::NSObjectToRendoMap>& forwardingMap();

protected:
    virtual void onPerformSearch() { performSearchEvent.raise(); }
    void onOpen() override;
    // The hosted control follows the canvas, once it exists.
    void enabledChanged(bool enabled) override;
    void onClose() override;
    void onGotFocus() override;
    virtual void onTextChanged() { textChanged.raise(); }

private:
    static void makeRuntimeClasses();
    static void handleTextChanged(id receiver, SEL, id notification);
    static void handleAction(id receiver, SEL, id sender);
    static BOOL handleAllowsVibrancy(id receiver, SEL);
    static BOOL handleFocusChange(id receiver, SEL selector);
    void applySearchAction();
    // Takes the field's target and delegate away, then releases the delegate object; once.
    void releaseDelegate();
    bool hasFocus() const;
    void showAppStoreStyle(bool focused);
    // Shows or hides the field for its text and focus while the App Store style is on.
    void followAppStoreStyle(bool focused);

    id m_field { nil };
    id m_delegate { nil };
    std::int64_t m_searchAction { 0 };
    rendo::String m_placeholder;
    bool m_centersPlaceholder { false };
    bool m_appStoreStyle { false };
};

} // namespace KIVO
