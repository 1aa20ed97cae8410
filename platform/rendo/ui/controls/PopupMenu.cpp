#include "platform/rendo/ui/controls/PopupMenu.h"

#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/PopupRowItem.h"
#include "platform/rendo/ui/controls/QtValues.h"
#include "platform/rendo/ui/controls/detail/HostedSignals.h"

#include <QComboBox>
#include <QEvent>
#include <QListView>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace rendo {

namespace {

// The box of a pop-up menu, whose pop-up list (a window with a list view and scroll bars) is made
// when first used: a window's menus are many, and few are ever opened.
class PopupComboBox final : public QComboBox {
public:
    // Lists row 0 in the pop-up list or hides it there; a list not made yet takes it as it pops up.
    void setFirstRowListed(bool listed) {
        if (!findChild<QListView*>()) {
            if (count() > 0)
                m_firstRowListed = listed;
            return;
        }
        m_firstRowListed.reset();
        listFirstRow(listed);
    }

    // Told as the list pops up, before it first paints.
    std::function<void(QWidget& list)> poppingUp;

    void showPopup() override {
        if (m_firstRowListed)
            listFirstRow(*std::exchange(m_firstRowListed, std::nullopt));
        QComboBox::showPopup();
        QWidget* list = view()->window();
        if (list == window() || !list->isVisible())
            return;
        if (poppingUp)
            poppingUp(*list);
        widenToRows(*list);
    }

protected:
    // Qt makes the list at every style change, to choose its item delegate for the new style. A
    // hosted box takes its style once, right after it is made, before anything has asked for the list
    // or measured the box: that change leaves the list to its first use, which chooses the delegate.
    // A new palette draws the template images of the rows in its text colour.
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::StyleChange && !m_styled) {
            m_styled = true;
            QWidget::changeEvent(event);
            return;
        }
        if (event->type() == QEvent::PaletteChange)
            detail::showTemplateRows(*this);
        QComboBox::changeEvent(event);
    }

private:
    // The width of the row as a menu item, its text in the row's own font, as a menu measures its items.
    int rowWidth(int row) const {
        QStyleOptionMenuItem item;
        item.initFrom(this);
        item.menuItemType = QStyleOptionMenuItem::Normal;
        item.text = itemText(row);
        const QVariant font = itemData(row, Qt::FontRole);
        item.font = font.isValid() ? font.value<QFont>() : this->font();
        item.fontMetrics = QFontMetrics(item.font);
        item.maxIconWidth = iconSize().width() + 4;
        const QSize text(item.fontMetrics.horizontalAdvance(item.text), item.fontMetrics.height());
        return style()->sizeFromContents(QStyle::CT_MenuItem, &item, text, this).width();
    }

    // Qt makes the list as wide as the rows' texts in the box's font; a row drawn in a font of its own
    // (the font selector's families, each in its face) was cut in the middle. The list grows to its
    // widest row, as a menu does, within the screen: to the right, then moved left as far as needed.
    void widenToRows(QWidget& list) {
        int widest = 0;
        for (int row = 0; row < count(); ++row)
            widest = std::max(widest, rowWidth(row));
        const int wanted = widest + list.width() - view()->viewport()->width();
        if (wanted <= list.width())
            return;
        const QRect screen = list.screen()->availableGeometry();
        QRect shown = list.geometry();
        shown.setWidth(std::min(wanted, screen.width()));
        if (shown.right() > screen.right())
            shown.moveRight(screen.right());
        list.setGeometry(shown);
    }

    void listFirstRow(bool listed) {
        if (auto* rows = qobject_cast<QListView*>(view()); rows && count() > 0)
            rows->setRowHidden(0, !listed);
    }

    bool m_styled { false };
    std::optional<bool> m_firstRowListed;
};

} // namespace

PopupMenu::PopupMenu()
    : HostedControl(new PopupComboBox, "RDOPopUpButton") {
    whenSignalled(comboBox(), &QComboBox::currentIndexChanged, [this](int index) { chosen(index); });
    static_cast<PopupComboBox*>(comboBox())->poppingUp = [this](QWidget& list) { showRowsIn(list); };
    cocoa::bindPopUpButton(nativeView(), this);
}

// A pop-up button's menu takes the appearance of the button's view: Qt gives it the desktop's.
void PopupMenu::showRowsIn(QWidget& list) {
    const bool dark =
        cocoa::appkit::isDarkAppearance(cocoa::appkit::applyMenuAppearance(&list, nativeView()));
    for (Row& row : m_rows)
        if (row.item)
            row.item->showTitleColorIn(dark);
}

// The box may outlive the control, in its view.
PopupMenu::~PopupMenu() {
    if (auto* box = static_cast<PopupComboBox*>(comboBox()))
        box->poppingUp = nullptr;
    cocoa::bindPopUpButton(nativeView(), nullptr);
    cocoa::unbindMenu(m_nativeMenu);
    objc_release(m_nativeMenu);
}

id PopupMenu::itemAtIndex(NSInteger index) {
    Row& row = m_rows[std::size_t(index)];
    if (!row.item) {
        row.item = std::make_unique<detail::PopupRowItem>(*comboBox(), int(index));
        row.item->setAutoenabled(m_autoenablesItems);
    }
    return row.item->nativeItem();
}

id PopupMenu::menu() {
    if (!m_nativeMenu)
        m_nativeMenu = cocoa::newMenu(*this);
    return m_nativeMenu;
}

void PopupMenu::autoenablesItemsChanged(bool autoenables) {
    m_autoenablesItems = autoenables;
    for (Row& row : m_rows)
        if (row.item)
            row.item->setAutoenabled(autoenables);
}

void PopupMenu::chosen(int index) {
    auto self = weak_from_this();
    onChange();
    if (!self.expired() && m_pullsDown && index != 0)
        showTitleRow();
}

void PopupMenu::nativeViewChanged(SEL setter) {
    HostedControl::nativeViewChanged(setter);
    if (setter != "setPullsDown:"_sel)
        return;
    m_pullsDown = objc::send<BOOL>(nativeView(), "pullsDown"_sel);
    if (m_pullsDown)
        showTitleRow();
    else
        setTitleRowListed(true);
}

void PopupMenu::setTitleRowListed(bool listed) {
    static_cast<PopupComboBox*>(comboBox())->setFirstRowListed(listed);
}

void PopupMenu::showTitleRow() {
    const QSignalBlocker blocker(comboBox());
    setTitleRowListed(false);
    comboBox()->setCurrentIndex(ListCount() > 0 ? 0 : -1);
}

QComboBox* PopupMenu::comboBox() const {
    return static_cast<QComboBox*>(hostedWidget());
}

void PopupMenu::requireRow(std::int64_t index) const {
    if (index < 0 || index >= ListCount())
        throw OutOfBoundsException("Row " + std::to_string(index) + " is not among the popup menu's " +
                                   std::to_string(ListCount()) + " rows.");
}

void PopupMenu::AddRow(const String& text) {
    InsertRow(ListCount(), text);
}

void PopupMenu::AddRows(const std::vector<String>& texts) {
    for (const auto& text : texts)
        AddRow(text);
}

// A separator is a row of its own, so the indexes of the rows after it count it.
void PopupMenu::AddSeparator() {
    comboBox()->insertSeparator(comboBox()->count());
    m_rows.emplace_back();
}

void PopupMenu::InsertRow(std::int64_t index, const String& text) {
    if (index != ListCount())
        requireRow(index);
    m_rows.insert(m_rows.begin() + index, Row());
    // Qt chooses the first row put into an empty box; the framework leaves the choice to the user.
    const QSignalBlocker blocker(comboBox());
    const bool unchosen = ListIndex() == -1;
    comboBox()->insertItem(int(index), detail::toQString(text));
    if (unchosen)
        comboBox()->setCurrentIndex(-1);
}

void PopupMenu::RemoveRow(std::int64_t index) {
    requireRow(index);
    m_rows.erase(m_rows.begin() + index);
    comboBox()->removeItem(int(index));
}

void PopupMenu::DeleteAllRows() {
    m_rows.clear();
    comboBox()->clear();
}

Variant PopupMenu::RowTag(std::int64_t index) const {
    requireRow(index);
    return m_rows[std::size_t(index)].tag;
}

void PopupMenu::setRowTag(std::int64_t index, const Variant& tag) {
    requireRow(index);
    m_rows[std::size_t(index)].tag = tag;
}

String PopupMenu::List(std::int64_t index) const {
    requireRow(index);
    return detail::fromQString(comboBox()->itemText(int(index)));
}

std::int64_t PopupMenu::ListCount() const {
    return comboBox()->count();
}

std::int64_t PopupMenu::ListIndex() const {
    return comboBox()->currentIndex();
}

void PopupMenu::setListIndex(std::int64_t index) {
    if (index != -1)
        requireRow(index);
    comboBox()->setCurrentIndex(int(index));
}

String PopupMenu::Text() const {
    return detail::fromQString(comboBox()->currentText());
}

} // namespace rendo
