// NSFontCollection: the installed families that write a locale's script, as descriptors of their
// regular faces.

#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/drawing/FontObjects.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

#include <QFontDatabase>
#include <QLocale>

#include <vector>

namespace cocoa::drawing {

namespace {

struct CollectionData {
    QFontDatabase::WritingSystem writingSystem = QFontDatabase::Any;
};

objc::Ivars<CollectionData> s_collection;

QFontDatabase::WritingSystem writingSystemOf(const QLocale& locale) {
    switch (locale.script()) {
    case QLocale::CyrillicScript:
        return QFontDatabase::Cyrillic;
    case QLocale::GreekScript:
        return QFontDatabase::Greek;
    case QLocale::ArabicScript:
        return QFontDatabase::Arabic;
    case QLocale::HebrewScript:
        return QFontDatabase::Hebrew;
    case QLocale::ThaiScript:
        return QFontDatabase::Thai;
    case QLocale::DevanagariScript:
        return QFontDatabase::Devanagari;
    case QLocale::SimplifiedHanScript:
        return QFontDatabase::SimplifiedChinese;
    case QLocale::TraditionalHanScript:
        return QFontDatabase::TraditionalChinese;
    case QLocale::JapaneseScript:
        return QFontDatabase::Japanese;
    case QLocale::KoreanScript:
        return QFontDatabase::Korean;
    default:
        return QFontDatabase::Latin;
    }
}

id newCollection(QFontDatabase::WritingSystem system) {
    id collection = objc::send<id>(
        objc::send<id>(reinterpret_cast<id>(objc_getClass("NSFontCollection")), "alloc"_sel), "init"_sel);
    s_collection(collection).writingSystem = system;
    return objc_autorelease(collection);
}

id withLocale(id, SEL, id locale) {
    const std::string identifier = cocoa::toStdString(objc::send<id>(locale, "localeIdentifier"_sel));
    return newCollection(writingSystemOf(QLocale(QString::fromStdString(identifier))));
}

id matchingDescriptors(id self, SEL) {
    std::vector<id> descriptors;
    for (const QString& family : QFontDatabase::families(s_collection(self).writingSystem))
        if (!QFontDatabase::isPrivateFamily(family))
            descriptors.push_back(newFontDescriptor(QFont(family), 0));
    return makeNSArray(descriptors);
}

} // namespace

void registerFontCollectionClass() {
    objc::ClassBuilder("NSFontCollection", "NSObject")
        .storage(s_collection)
        .classMethod("fontCollectionWithLocale:", &withLocale)
        .classMethod("fontCollectionWithAllAvailableDescriptors",
                     [](id, SEL) { return newCollection(QFontDatabase::Any); })
        .method("matchingDescriptors", &matchingDescriptors)
        .registerClass();
}

} // namespace cocoa::drawing
