#pragma once

// An Apple event as the application receives it: its class and ID ("aevt"/"odoc" to open
// documents, "aevt"/"rapp" to reopen the application, "GURL"/"GURL" to open a URL) and its
// parameters by keyword, "----" being the direct object. On Linux the events come from the command
// line and from later launches of the application (SingleInstance.h).

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace rendo {

class FolderItem;

// A list parameter; items count from 1, as Apple-event lists do.
class AppleEventDescList : public Object {
public:
    explicit AppleEventDescList(std::vector<String> items = {})
        : m_items(std::move(items)) {}

    std::int64_t Count() const { return static_cast<std::int64_t>(m_items.size()); }
    // OutOfBoundsException outside 1 ... Count.
    const String& StringItem(std::int64_t index) const;
    // The item read as a file's path.
    Ref<FolderItem> FolderItemItem(std::int64_t index) const;

private:
    std::vector<String> m_items;
};

class AppleEvent : public Object {
public:
    AppleEvent(String eventClass, String eventID)
        : m_eventClass(std::move(eventClass))
        , m_eventID(std::move(eventID)) {}

    // "odoc" with the documents as paths; "rapp"; "GURL" with the URL.
    static Ref<AppleEvent> openDocuments(const std::vector<String>& paths);
    static Ref<AppleEvent> reopenApplication();
    static Ref<AppleEvent> openURL(const String& url);

    const String& EventClass() const { return m_eventClass; }
    const String& EventID() const { return m_eventID; }
    // Nil when the event has no list under that keyword.
    Ref<AppleEventDescList> DescListParam(const String& keyword) const;
    void setDescListParam(const String& keyword, Ref<AppleEventDescList> list);
    // Empty when the event has no text under that keyword.
    String StringParam(const String& keyword) const;
    void setStringParam(const String& keyword, String value);

private:
    String m_eventClass;
    String m_eventID;
    // Keywords are four-character codes, compared byte for byte.
    std::map<std::string, Ref<AppleEventDescList>> m_lists;
    std::map<std::string, String> m_strings;
};

} // namespace rendo
