// NSAppleEventDescriptor: one typed value. Reading a value as another type coerces the few ways
// Apple events do (text and integers both ways, integers to booleans); anything else reads as
// nothing (nil, 0, NO). Lists count from 1; index 0 or one past the end appends.

#include "platform/cocoa/foundation/system/NSAppleEventDescriptor.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/detail/SystemRegistration.h"

#include <QString>

#include <map>
#include <vector>

namespace cocoa::detail {

namespace {

struct DescriptorStorage {
    DescType type = typeNull;
    QString text;            // utxt; furl: the URL's absolute string
    std::int32_t number = 0; // long; bool: 0 or 1
    std::vector<Retained> items;
    std::map<DescType, Retained> parameters;
    DescType eventClass = 0;
    DescType eventID = 0;
};

objc::Ivars<DescriptorStorage> s_descriptor;

template <class Fill> id make(id cls, DescType type, Fill fill) {
    id descriptor = objc::send<id>(cls, "new"_sel);
    s_descriptor(descriptor).type = type;
    fill(s_descriptor(descriptor));
    return objc_autorelease(descriptor);
}

id stringValue(id self, SEL) {
    const DescriptorStorage& storage = s_descriptor(self);
    if (storage.type == typeUnicodeText || storage.type == typeFileURL)
        return fromQString(storage.text);
    return storage.type == typeSInt32 ? fromQString(QString::number(storage.number)) : nil;
}

std::int32_t int32Value(id self, SEL) {
    const DescriptorStorage& storage = s_descriptor(self);
    if (storage.type == typeUnicodeText)
        return storage.text.trimmed().toInt();
    return storage.type == typeSInt32 || storage.type == typeBoolean ? storage.number : 0;
}

BOOL booleanValue(id self, SEL) {
    const DescriptorStorage& storage = s_descriptor(self);
    if (storage.type == typeUnicodeText)
        return storage.text.trimmed().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 ||
               storage.text.trimmed().toInt() != 0;
    return (storage.type == typeSInt32 || storage.type == typeBoolean) && storage.number != 0 ? YES : NO;
}

id descriptorAtIndex(id self, SEL, NSInteger index) {
    const auto& items = s_descriptor(self).items;
    return index >= 1 && static_cast<std::size_t>(index) <= items.size() ? items[index - 1].get() : nil;
}

void insertDescriptor(id self, SEL cmd, id descriptor, NSInteger index) {
    requireArgument(descriptor, self, cmd);
    DescriptorStorage& storage = s_descriptor(self);
    if (storage.type != typeAEList)
        return;
    auto count = static_cast<NSInteger>(storage.items.size());
    if (index == 0 || index == count + 1)
        storage.items.emplace_back(descriptor);
    else if (index >= 1 && index <= count)
        storage.items.insert(storage.items.begin() + (index - 1), Retained(descriptor));
}

std::string codeText(DescType code) {
    return { char(code >> 24), char(code >> 16), char(code >> 8), char(code) };
}

id describeDescriptor(id self, SEL) {
    id value = stringValue(self, nullptr);
    std::string text = "<NSAppleEventDescriptor: '" + codeText(s_descriptor(self).type) + "'";
    if (value)
        text.append("(\"").append(toStdString(value)).append("\")");
    else if (s_descriptor(self).type == typeAEList)
        text.append("(").append(std::to_string(s_descriptor(self).items.size())).append(" items)");
    return makeNSString(text + ">");
}

void addFactories(objc::ClassBuilder& builder) {
    builder
        .classMethod("descriptorWithString:",
                     [](id cls, SEL cmd, id text) {
                         requireArgument(text, cls, cmd);
                         return make(cls, typeUnicodeText,
                                     [&](DescriptorStorage& s) { s.text = toQString(text); });
                     })
        .classMethod("descriptorWithInt32:",
                     [](id cls, SEL, std::int32_t number) {
                         return make(cls, typeSInt32, [&](DescriptorStorage& s) { s.number = number; });
                     })
        .classMethod("descriptorWithBoolean:",
                     [](id cls, SEL, unsigned char flag) {
                         return make(cls, typeBoolean,
                                     [&](DescriptorStorage& s) { s.number = flag ? 1 : 0; });
                     })
        .classMethod("descriptorWithFileURL:",
                     [](id cls, SEL cmd, id url) {
                         requireArgument(url, cls, cmd);
                         QString text = toQString(objc::send<id>(url, "absoluteString"_sel));
                         return make(cls, typeFileURL, [&](DescriptorStorage& s) { s.text = text; });
                     })
        .classMethod("listDescriptor",
                     [](id cls, SEL) { return make(cls, typeAEList, [](DescriptorStorage&) {}); })
        .classMethod("nullDescriptor",
                     [](id cls, SEL) { return make(cls, typeNull, [](DescriptorStorage&) {}); })
        .classMethod("appleEventWithEventClass:eventID:targetDescriptor:returnID:transactionID:",
                     [](id cls, SEL, DescType eventClass, DescType eventID, id, short, int) {
                         return make(cls, typeAppleEvent, [&](DescriptorStorage& s) {
                             s.eventClass = eventClass;
                             s.eventID = eventID;
                         });
                     });
}

} // namespace

void registerAppleEventDescriptor() {
    objc::ClassBuilder builder("NSAppleEventDescriptor", "NSObject");
    builder.storage(s_descriptor)
        .method("descriptorType", [](id self, SEL) { return s_descriptor(self).type; })
        .method("stringValue", &stringValue)
        .method("int32Value", &int32Value)
        .method("booleanValue", &booleanValue)
        .method("fileURLValue",
                [](id self, SEL) {
                    const DescriptorStorage& storage = s_descriptor(self);
                    return storage.type == typeFileURL
                               ? objc::send<id>(requireClass("NSURL"), "URLWithString:"_sel,
                                                fromQString(storage.text))
                               : nil;
                })
        .method("numberOfItems",
                [](id self, SEL) { return static_cast<NSInteger>(s_descriptor(self).items.size()); })
        .method("descriptorAtIndex:", &descriptorAtIndex)
        .method("insertDescriptor:atIndex:", &insertDescriptor)
        .method("eventClass", [](id self, SEL) { return s_descriptor(self).eventClass; })
        .method("eventID", [](id self, SEL) { return s_descriptor(self).eventID; })
        .method("paramDescriptorForKeyword:",
                [](id self, SEL, DescType keyword) {
                    const auto& parameters = s_descriptor(self).parameters;
                    auto found = parameters.find(keyword);
                    return found == parameters.end() ? nil : found->second.get();
                })
        .method("setParamDescriptor:forKeyword:",
                [](id self, SEL, id descriptor, DescType keyword) {
                    auto& parameters = s_descriptor(self).parameters;
                    if (descriptor)
                        parameters[keyword] = Retained(descriptor);
                    else
                        parameters.erase(keyword);
                })
        .method("description", &describeDescriptor);
    addFactories(builder);
    builder.registerClass();
}

} // namespace cocoa::detail
