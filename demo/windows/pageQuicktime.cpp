#include "demo/windows/pageQuicktime.h"

#include "bridge/support/ErrorMessages.h"
#include "demo/windows/quicktimePlayerWindow.h"
#include "kit/util/DocumentWindows.h"
#include "kit/util/ViewHelpers.h"
#include "platform/rendo/dialogs/FileDialogs.h"
#include "platform/rendo/graphics/DragItem.h"

namespace {

// One check box per player setting, top to bottom.
struct PlayerSetting {
    const char* name;
    const char* caption;
    int top;
    bool (AVPlayerView::*read)() const;
    void (AVPlayerView::*write)(bool);
};

const PlayerSetting kSettings[] = {
    { "CheckBox1", "Picture in Picture", 47, &AVPlayerView::allowsPictureInPicturePlayback,
      &AVPlayerView::setAllowsPictureInPicturePlayback },
    { "CheckBox2", "Frame Steppers", 151, &AVPlayerView::showsFrameSteppingButtons,
      &AVPlayerView::setShowsFrameSteppingButtons },
    { "CheckBox3", "Full Screen Button", 183, &AVPlayerView::showsFullScreenToggleButton,
      &AVPlayerView::setShowsFullScreenToggleButton },
    { "CheckBox4", "Sharing Button", 215, &AVPlayerView::showsSharingServiceButton,
      &AVPlayerView::setShowsSharingServiceButton },
    { "CheckBox5", "Updates Now Playing", 247, &AVPlayerView::updatesNowPlayingInfoCenter,
      &AVPlayerView::setUpdatesNowPlayingInfoCenter },
};

// The gravity of each row of PopupMenu2.
const char* const kGravities[] = { "AVLayerVideoGravityResizeAspectFill", "AVLayerVideoGravityResizeAspect",
                                   "AVLayerVideoGravityResize" };

} // namespace

pageQuicktime::pageQuicktime() {
    setWidth(600);
    setHeight(400);
    CreateControls();
}

void pageQuicktime::CreateControls() {
    m_player = KIVO::makeNamedChild<AVPlayerView>("AVPlayerView1", 0, 0, 312, 400);
    KIVO::setLocks(*m_player, true, true, true, true);
    m_player->Open = [this] { AVPlayerView1_Open(); };
    m_player->DropObject = [this](rendo::Ref<rendo::DragItem> item, int) { AVPlayerView1_DropObject(item); };
    m_player->movieReady = [this] { AVPlayerView1_movieReady(); };
    AddControl(m_player);

    m_group = KIVO::makeNamedChild<rendo::GroupBox>("GroupBox1", 324, 20, 263, 331);
    m_group->setCaption("AVPlayerView Options");
    KIVO::setLocks(*m_group, false, true, true, false);
    AddControl(m_group);
    auto inGroup = [this](const rendo::Ref<rendo::RectControl>& control) {
        KIVO::setLocks(*control, true, true, false, false);
        AddControl(control);
        control->setParent(m_group);
    };

    for (std::size_t i = 0; i < std::size(kSettings); ++i) {
        const PlayerSetting& setting = kSettings[i];
        auto box = KIVO::makeNamedChild<rendo::CheckBox>(setting.name, 336, setting.top, 231, 20);
        box->setCaption(setting.caption);
        inGroup(box);
        rendo::CheckBox* raw = box.get();
        box->Action = [this, raw, write = setting.write] {
            if (raw->Enabled())
                ((*m_player).*write)(raw->Value());
        };
        m_boxes[i] = box;
    }

    m_controlsStyle = KIVO::makeNamedChild<rendo::PopupMenu>("PopupMenu1", 336, 79, 231, 20);
    m_controlsStyle->AddRows({ "No Controls", "Inline Controls", "Floating Controls", "Minimal Controls" });
    m_controlsStyle->setListIndex(2);
    inGroup(m_controlsStyle);
    m_controlsStyle->Change = [this] { PopupMenu1_Change(); };

    m_gravity = KIVO::makeNamedChild<rendo::PopupMenu>("PopupMenu2", 336, 111, 231, 20);
    m_gravity->AddRows({ "Scale Content to Fill", "Scale Content to Fit", "Stretch Content to Fill" });
    m_gravity->setListIndex(1);
    inGroup(m_gravity);
    m_gravity->Change = [this] { PopupMenu2_Change(); };

    m_openMovie = KIVO::makeNamedChild<rendo::PushButton>("PushButton1", 400, 279, 110, 20);
    m_openMovie->setCaption("Open Movie...");
    inGroup(m_openMovie);
    m_openMovie->Action = [this] { PushButton1_Action(); };

    m_playerWindow = KIVO::makeNamedChild<rendo::PushButton>("PushButton2", 372, 311, 167, 20);
    m_playerWindow->setCaption("Quicktime Like Window");
    inGroup(m_playerWindow);
    m_playerWindow->Action = [this] { PushButton2_Action(); };
}

// The gravity popup's first row is not applied: the player keeps its own until a row is chosen.
void pageQuicktime::AVPlayerView1_Open() {
    m_player->setControlsStyle(AVPlayerView::AVPlayerViewControlsStyle::Floating);
    m_player->AcceptFileDrop("public.movie");
}

void pageQuicktime::loadOrReport(const rendo::Ref<rendo::FolderItem>& file, const char* location) {
    rendo::String error;
    if (!m_player->loadMovie(file, error))
        KIVO::msgBoxError(error, "", location, nullptr);
}

void pageQuicktime::AVPlayerView1_DropObject(const rendo::Ref<rendo::DragItem>& item) {
    if (item->FolderItemAvailable())
        loadOrReport(item->FolderItem(), "pageQuicktime.AVPlayerView1.DropObject");
}

void pageQuicktime::PushButton1_Action() {
    auto dialog = rendo::New<rendo::OpenFileDialog>();
    dialog->setFilter("public.movie");
    if (auto file = dialog->ShowModalWithin(m_openMovie->TrueWindow()))
        loadOrReport(file, "pageQuicktime.PushButton1.Action");
}

void pageQuicktime::PushButton2_Action() {
    auto file = m_player->movieFile();
    auto window = rendo::New<quicktimePlayerWindow>();
    rendo::String error;
    if (!file || window->openMovie(file, error)) {
        KIVO::showWhenReady(window);
        return;
    }
    KIVO::msgBoxError(error, "", "pageQuicktime.PushButton2.Action", nullptr);
    window->close();
}

void pageQuicktime::PopupMenu1_Change() {
    const std::int64_t row = m_controlsStyle->ListIndex();
    if (row >= 0 && row <= 3)
        m_player->setControlsStyle(AVPlayerView::AVPlayerViewControlsStyle(row));
}

void pageQuicktime::PopupMenu2_Change() {
    const std::int64_t row = m_gravity->ListIndex();
    if (row >= 0 && row < std::int64_t(std::size(kGravities)))
        m_player->setVideoGravity(kGravities[row]);
}

// Shows the player's settings; a box is disabled while it is set, so nothing is written back.
void pageQuicktime::AVPlayerView1_movieReady() {
    for (std::size_t i = 0; i < std::size(kSettings); ++i) {
        m_boxes[i]->setEnabled(false);
        m_boxes[i]->setValue(((*m_player).*kSettings[i].read)());
        m_boxes[i]->setEnabled(true);
    }
}
