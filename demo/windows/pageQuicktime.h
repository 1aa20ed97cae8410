#pragma once

// pageQuicktime: the movie control's demo page. A player on the left takes dropped movies and the
// "Open Movie..." sheet; the options on the right set its controls style, video gravity and five
// settings; "Quicktime Like Window" opens the page's movie in a movie player window of its own.
// When a movie is ready, the check boxes show the player's settings without writing them back (a
// box writes only while enabled, and each is disabled while it is set). The page keeps no state of
// its own. Failures go through KIVO::msgBoxError, located at the handler that met them.

#include "kit/native/AVPlayerView.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/PushButton.h"

#include <array>

class pageQuicktime : public rendo::ContainerControl {
public:
    pageQuicktime();

    const rendo::Ref<AVPlayerView>& AVPlayerView1() const { return m_player; }
    // CheckBox1 ... CheckBox5, from 0.
    const rendo::Ref<rendo::CheckBox>& checkBox(std::size_t index) const { return m_boxes[index]; }
    const rendo::Ref<rendo::PopupMenu>& PopupMenu1() const { return m_controlsStyle; }
    const rendo::Ref<rendo::PopupMenu>& PopupMenu2() const { return m_gravity; }
    const rendo::Ref<rendo::PushButton>& PushButton1() const { return m_openMovie; }
    const rendo::Ref<rendo::PushButton>& PushButton2() const { return m_playerWindow; }

private:
    void CreateControls();
    void AVPlayerView1_Open();
    void AVPlayerView1_DropObject(const rendo::Ref<rendo::DragItem>& item);
    void AVPlayerView1_movieReady();
    void PopupMenu1_Change();
    void PopupMenu2_Change();
    void PushButton1_Action();
    void PushButton2_Action();
    void loadOrReport(const rendo::Ref<rendo::FolderItem>& file, const char* location);

    rendo::Ref<AVPlayerView> m_player;
    rendo::Ref<rendo::GroupBox> m_group;
    std::array<rendo::Ref<rendo::CheckBox>, 5> m_boxes;
    rendo::Ref<rendo::PopupMenu> m_controlsStyle;
    rendo::Ref<rendo::PopupMenu> m_gravity;
    rendo::Ref<rendo::PushButton> m_openMovie;
    rendo::Ref<rendo::PushButton> m_playerWindow;
};
