#include "app/menus/MenuBarRework.h"

#include "app/menus/MainMenuBar.h"
#include "bridge/support/FrameworkConstants.h"
#include "kit/util/DocumentWindows.h"
#include "kit/util/ManagedMenus.h"
#include "kit/util/OpenRecent.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/TextFunctions.h"

namespace {

rendo::Ref<rendo::MenuItem> required(rendo::Ref<rendo::MenuItem> item) {
    if (!item)
        throw rendo::NilObjectException();
    return item;
}

void replacePublisher(const rendo::Ref<rendo::MenuItem>& item, const rendo::String& publisher) {
    required(item)->setText(rendo::Replace(item->Text(), "<publisher>", publisher));
}

} // namespace

void reworkMainMenuBar() {
    KIVO::makeOpenRecent(required(FileOpenRecent()));
    KIVO::makeCloseAll(required(FileCloseAll()));
    objc::send<void>(reinterpret_cast<id>(static_cast<std::intptr_t>(required(FileSaveAs())->Handle())),
                     "setAlternate:"_sel, BOOL(YES));
    KIVO::makeFullScreenMenuItem(required(ViewEnterFullScreen()));
    KIVO::makeAboutApplication(required(HelpAboutAppName()));
    KIVO::makeApplicationHelp(required(HelpApphelp()));
    const rendo::String publisher = KIVO::infoPublisherName(rendo::App());
    replacePublisher(HelpContactpublisher(), publisher);
    replacePublisher(HelpVisitpublishersWebsite(), publisher);
    KIVO::makeWindowMenu(required(WindowMenu()), true);
}

void removeTabItemsWithoutTabbing() {
    if (KIVO::supportsTabbing(rendo::App()))
        return;
    for (auto item : { ViewMergeAllWindows(), ViewNextTab(), ViewPreviousTab(), ViewMoveTabtoWindow() })
        required(item)->Close();
}
