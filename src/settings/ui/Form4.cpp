/*
 * Runs the hotkey dialog: a list with one row per slot (its key combination and action name), a
 * field that captures the next key press into the selected slot, and OK and Cancel buttons.
 * Form_Load keeps a copy of HotKeyTable for Cancel. In desktop mode it also unregisters every slot
 * and test-registers each one, which fills refused_, then builds the problem line and the list. A
 * key press in the field goes through eventFilter and translateKey to Text1_KeyDown. That writes
 * the slot's entry, tests it again, and rebuilds the message and the list. Closing runs
 * Form_Unload, which restores the copy on Cancel or saves on OK, and in desktop mode registers
 * every slot for real and reports the ones that failed.
 */
#include "settings/ui/Form4.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "core/GlobalHotkeys.h"
#include "core/Prompter.h"
#include "core/Surface.h"
#include "settings/HotKeySettings.h"
#include "settings/KeyMapTable.h"
#include "state/ViewerState.h"

namespace {

constexpr int kClientWidthTwips = 4185;
// The problem label sits at 4290 and is 540 tall, so it ends at 4830, inside the 4890 client
// height.
constexpr int kClientHeightTwips = 4350 + 540; // and a line for combinations that failed
// The narrowest column for names. RowText pads up to it in twips, and List_index turns it into
// pixels as the starting column.
constexpr double kNameColumnTwips = 1200;
// Rows that clash or were refused are drawn in this colour, the same red the problem label uses.
const QColor kRefusedColour(200, 0, 0);

void Place(QWidget* w, int left, int top, int width, int height)
{
    const double tpp = Surface::ScreenTwipsPerPixel();
    w->setGeometry(int(left / tpp), int(top / tpp), int(width / tpp), int(height / tpp));
}

// Draws a row as a combination and, in one column for all rows, the action name: the
// filler of tabs lines names up only when every combination is shorter than the column.
class HotKeyRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only a starting value; List_index sets it from the widest combination each time it fills the
    // list.
    int nameColumnPx = 80;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // The item is drawn with no text, which keeps the background and selection, and the two
        // parts are painted separately below.
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const bool selected = opt.state & QStyle::State_Selected;
        const QVariant foreground = index.data(Qt::ForegroundRole);
        painter->save();
        painter->setFont(opt.font);
        // Selected rows use the highlight text colour; other rows use the item's own foreground
        // (red for problem rows) when one is set, otherwise the normal text colour.
        painter->setPen(selected ? opt.palette.color(QPalette::HighlightedText)
                        : foreground.isValid() ? foreground.value<QBrush>().color()
                                               : opt.palette.color(QPalette::Text));
        const QRect area = opt.rect.adjusted(2, 0, -2, 0);
        // The combination is the part before the first tab, without its filler blanks; the name
        // after the last tab starts nameColumnPx in, so every name lines up.
        painter->drawText(area, Qt::AlignVCenter, text.section(u'\t', 0, 0).trimmed());
        painter->drawText(area.adjusted(nameColumnPx, 0, 0, 0), Qt::AlignVCenter, text.section(u'\t', -1));
        painter->restore();
    }
};

} // namespace

QString Form4::Caption() { return QStringLiteral("ホットキー"); }

Form4::Form4(const Shared& shared, QWidget* parent) : QWidget(parent), shared_(shared)
{
    setWindowTitle(Caption());
    if (!parent) // a fixed dialog, not in the taskbar
        setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    const double tpp = Surface::ScreenTwipsPerPixel();
    setFixedSize(int(kClientWidthTwips / tpp), int(kClientHeightTwips / tpp));
    list1_ = new QListWidget(this);
    // The delegate is parented to the list, so it lives and dies with it.
    list1_->setItemDelegate(new HotKeyRowDelegate(list1_));
    list1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // rows are drawn to fit
    Place(list1_, 120, 120, 3855, 3660);
    text1_ = new QLineEdit(QStringLiteral("Text1"), this);
    text1_->installEventFilter(this);
    Place(text1_, 120, 3840, 1695, 375);
    command1_[0] = new QPushButton(QStringLiteral("OK"), this);
    Place(command1_[0], 2160, 3840, 855, 375);
    command1_[1] = new QPushButton(QStringLiteral("Cancel"), this);
    Place(command1_[1], 3120, 3840, 855, 375);
    problem_ = new QLabel(this);
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0)"));
    Place(problem_, 120, 4290, 3855, 540);
    setTabOrder(list1_, text1_);
    setTabOrder(text1_, command1_[0]);
    setTabOrder(command1_[0], command1_[1]);
    // Each change of row fills the field through List1_Click.
    connect(list1_, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(text1_, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    for (int i = 0; i < 2; ++i)
        connect(command1_[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
}

Form4::~Form4() = default;

// Desktop mode is judged from RunMode alone; it decides whether hotkeys are registered at all.
bool Form4::Desktop() const { return shared_.viewer.RunMode > 9; }

QString Form4::RowText(int slot) const
{
    const std::array<int16_t, 2>& entry = shared_.keys.HotKeyTable.at(slot);
    // Where the desktop chose the key itself (the portal), its own name for it is the truth.
    QString text = shared_.hotkeys.AssignedTrigger(HotKeys::kFirstId + slot, entry[HotKeys::kModifiers],
                                                   entry[HotKeys::kKeyCode]);
    if (text.isEmpty()) {
        int mask = entry[HotKeys::kModifiers];
        const std::pair<int, const char*> words[] = {{4, "Shift"}, {2, "Ctrl "}, {1, "Alt "}};
        for (const auto& [bit, word] : words) {
            // Modifier words follow the registration mask: mask 4 with key name X gives "Shift+X".
            if (mask & bit) {
                mask -= bit;
                text += QLatin1String(word);
            }
        }
        if (!text.isEmpty())
            text += u'+';
        text += LoadKeyMapTable(shared_.paths, entry[HotKeys::kKeyCode]); // reads KeyMap.tbl
    }
    const QFontMetricsF metrics(font());
    const double tpp = Surface::ScreenTwipsPerPixel();
    // At least one blank and tab, so that a long combination never runs into the name.
    for (int guard = 0; guard < 200 && (guard == 0 || metrics.horizontalAdvance(text) * tpp < kNameColumnTwips);
         ++guard)
        text += QStringLiteral(" \t");
    // The action name follows the last tab, where the delegate and Form_Unload look for it.
    return text + shared_.keys.HotKeyName.at(slot);
}

void Form4::List_index()
{
    // The list follows the dialog's family and strike-out at two points larger, so RowText's
    // metrics (taken from the dialog font) and the drawn rows can differ.
    QFont listFont = list1_->font();
    listFont.setFamily(font().family());
    listFont.setStrikeOut(font().strikeOut());
    listFont.setPointSizeF(font().pointSizeF() + 2);
    list1_->setFont(listFont);
    // Stops clear and refill from firing List1_Click; SelectRow runs it afterwards.
    const QSignalBlocker quiet(list1_);
    list1_->clear();
    const QFontMetrics metrics(listFont);
    int column = int(kNameColumnTwips / Surface::ScreenTwipsPerPixel());
    for (int s = 0; s < HotKeys::kSlots; ++s) {
        const QString row = RowText(s);
        // The column widens to the widest combination plus one average character, so no name is
        // drawn over a combination.
        column = std::max(column, metrics.horizontalAdvance(row.section(u'\t', 0, 0)) + metrics.averageCharWidth());
        auto* item = new QListWidgetItem(row, list1_);
        // A duplicate row outranks a refused one, as in ShowProblems.
        if (const int other = SameAs(s); other >= 0) {
            item->setForeground(kRefusedColour);
            item->setToolTip(QStringLiteral("この組み合わせは%1と同じです。").arg(RowName(other)));
        } else if (refused_[s]) {
            item->setForeground(kRefusedColour);
            item->setToolTip(QStringLiteral("この組み合わせは他のプログラムが使っているため登録できません。"));
        }
    }
    static_cast<HotKeyRowDelegate*>(list1_->itemDelegate())->nameColumnPx = column;
    list1_->viewport()->update();
}

void Form4::SelectRow(int row)
{
    // currentRowChanged does not fire for the row that is already current, so the handler is
    // called directly to refresh the field.
    if (list1_->currentRow() == row)
        List1_Click();
    else
        list1_->setCurrentRow(row); // fires List1_Click
}

void Form4::Form_Load()
{
    loaded_ = true;
    // A copy of the whole table, put back by Form_Unload on Cancel.
    opened_ = shared_.keys.HotKeyTable; // what Cancel goes back to
    if (Desktop()) {
        // Every slot is released first, so a test is not refused because of this program's own
        // registration, and the keys reach the field while the dialog is open.
        for (int s = 0; s < HotKeys::kSlots; ++s)
            shared_.hotkeys.Unregister(HotKeys::kFirstId + s);
        for (int s = 0; s < HotKeys::kSlots; ++s)
            TryRegistering(s);
    }
    ShowProblems();
    List_index();
    SelectRow(0);
}

void Form4::TryRegistering(int slot)
{
    // Registered for a moment only: while the dialog is open its keys must reach the field.
    const std::array<int16_t, 2>& entry = shared_.keys.HotKeyTable.at(slot);
    refused_[slot] = false;
    // An empty slot, or a platform that cannot register, is never marked refused.
    if (entry[HotKeys::kKeyCode] == 0 || !shared_.hotkeys.Available())
        return;
    const int32_t id = HotKeys::kFirstId + slot;
    // Registration is only a test: on success the key is released at once.
    refused_[slot] = !shared_.hotkeys.Register(id, entry[HotKeys::kModifiers], entry[HotKeys::kKeyCode]);
    if (!refused_[slot])
        shared_.hotkeys.Unregister(id);
}

QString Form4::RowName(int slot) const
{
    // An unnamed slot is shown by its number from 1: slot 2 becomes 「3」.
    return QStringLiteral("「%1」").arg(shared_.keys.HotKeyName[slot].isEmpty() ? QString::number(slot + 1)
                                                                             : shared_.keys.HotKeyName[slot]);
}

int Form4::SameAs(int slot) const
{
    // Returns the lowest other slot with the same modifiers and key; an empty key never matches.
    const std::array<int16_t, 2>& entry = shared_.keys.HotKeyTable.at(slot);
    if (entry[HotKeys::kKeyCode] == 0)
        return -1;
    for (int s = 0; s < HotKeys::kSlots; ++s)
        if (s != slot && shared_.keys.HotKeyTable[s] == entry)
            return s;
    return -1;
}

void Form4::ShowProblems()
{
    QStringList names;
    QStringList twins;
    for (int s = 0; s < HotKeys::kSlots; ++s) {
        // Another row with the same combination is named as the clash, not another program.
        if (const int other = SameAs(s); other >= 0) {
            // Each pair is listed once, from its lower row: if slots 0 and 3 match, s 0 adds 「0's
            // name」と「3's name」 and s 3 adds nothing.
            if (other > s)
                twins.append(RowName(s) + QStringLiteral("と") + RowName(other));
        } else if (refused_[s]) {
            names.append(RowName(s));
        }
    }
    QStringList lines;
    if (!twins.isEmpty())
        lines.append(twins.join(QStringLiteral("、")) + QStringLiteral(
            "が同じキーの組み合わせです。どちらかに別の組み合わせを押してください。"));
    if (!names.isEmpty())
        lines.append(names.join(QString()) + QStringLiteral(
            "のキーの組み合わせは他のプログラムが使っているため登録できません。別の組み合わせを押してください。"));
    // In desktop mode without hotkey support, this single line replaces the list of problems.
    if (Desktop() && !shared_.hotkeys.Available())
        problem_->setText(QStringLiteral("この環境ではホットキーを登録できません。"));
    else
        problem_->setText(lines.join(u'\n'));
}

void Form4::List1_Click()
{
    const QListWidgetItem* item = list1_->currentItem();
    if (!item)
        return;
    // The field shows only the combination part of the row.
    text1_->setText(item->text().split(u'\t').first());
}

void Form4::Text1_KeyDown(int16_t KeyCode, int16_t Shift)
{
    const QString keyName = LoadKeyMapTable(shared_.paths, KeyCode);
    const QString stateName = LoadKeyMapTable(shared_.paths, Shift);
    // With no current row, the press goes to slot 0.
    const int slot = std::max(list1_->currentRow(), 0);
    std::array<int16_t, 2>& entry = shared_.keys.HotKeyTable.at(slot);
    // A key with no modifier, taken globally, would no longer reach any other program.
    if (KeyCode != 0 && (Shift & 7) == 0
        && !shared_.prompter.askYesNo(QStringLiteral("Shift・Ctrl・Alt を使わない組み合わせをホットキーにすると、"
                                                     "そのキーはどのプログラムでも使えなくなります（押すたびにこのプログラムが受け取ります）。"
                                                     "このまま設定しますか？"),
                                      Caption()))
        return;
    entry[HotKeys::kKeyCode] = KeyCode;
    // The key event's state (1 Shift, 2 Ctrl, 4 Alt) as the registration's mask (1 Alt,
    // 2 Ctrl, 4 Shift).
    int16_t mask = 0;
    QString words;
    // Shift 3 (Shift and Ctrl) gives mask 2 and "Ctrl ", then mask 6 and "Ctrl Shift".
    const std::tuple<int, int, const char*> bits[] = {{4, 1, "Alt "}, {2, 2, "Ctrl "}, {1, 4, "Shift"}};
    for (const auto& [state, bit, word] : bits) {
        if (Shift & state) {
            mask = int16_t(mask + bit);
            words += QLatin1String(word);
        }
    }
    entry[HotKeys::kModifiers] = mask;
    QString display = keyName;
    if (!keyName.isEmpty() && !stateName.isEmpty())
        display += u'+';
    display += words;
    text1_->setText(display);
    // Text1_Change puts this text back into the field with its signal blocked, then clears
    // CaptureText_ so that later edits pass.
    CaptureText_ = display;
    Text1_Change();
    // Only this slot is tested again; the message and list are rebuilt, and the row is selected
    // again because the list was refilled.
    if (Desktop())
        TryRegistering(slot);
    ShowProblems();
    List_index();
    SelectRow(slot);
}

void Form4::Text1_Change()
{
    if (CaptureText_.isEmpty())
        return;
    const QSignalBlocker quiet(text1_);
    text1_->setText(CaptureText_);
    CaptureText_.clear();
}

void Form4::Command1_Click(int index)
{
    // Only Cancel sets it; close() leads through closeEvent to Form_Unload, which reads it.
    SkipSave_ = index == 1;
    close();
}

void Form4::Form_Unload()
{
    loaded_ = false;
    if (SkipSave_)
        shared_.keys.HotKeyTable = opened_; // cancelled: the combinations it opened with
    else {
        SaveHotKeySettings(shared_.settings, shared_.keys);
        // The outcome is read from the store's last save rather than from the save call.
        if (!shared_.settings.LastSaveResult().ok)
            shared_.prompter.inform(shared_.settings.LastSaveResult().reason, Caption());
    }
    if (!Desktop())
        return;
    QStringList failed;
    QStringList twins;
    for (int s = 0; s < HotKeys::kSlots; ++s) {
        const std::array<int16_t, 2>& entry = shared_.keys.HotKeyTable[s];
        // These registrations stay in place; a failure is not reported for an empty slot or when
        // registering is unavailable.
        const bool ok = shared_.hotkeys.Register(HotKeys::kFirstId + s, entry[HotKeys::kModifiers],
                                                 entry[HotKeys::kKeyCode]);
        if (ok || entry[HotKeys::kKeyCode] == 0 || !shared_.hotkeys.Available())
            continue;
        const QString row = RowText(s).split(u'\t').first().trimmed() + QStringLiteral("（")
                            + shared_.keys.HotKeyName[s] + QStringLiteral("）");
        // A duplicate is reported at its later row and names the earlier one: with slots 1 and 4
        // equal, slot 4 goes to twins and slot 1, if it fails, to failed.
        if (const int other = SameAs(s); other >= 0 && other < s)
            twins.append(row + QStringLiteral(" … ") + RowName(other) + QStringLiteral("と同じ"));
        else
            failed.append(row);
    }
    QStringList notice;
    if (!twins.isEmpty())
        notice << QStringLiteral("次のホットキーはほかの行と同じ組み合わせのため登録できませんでした。"
                                 "設定画面の「ホットキー」で別の組み合わせを選んでください。\n")
                      + twins.join(u'\n');
    if (!failed.isEmpty())
        notice << QStringLiteral("次のホットキーは他のプログラムが使っているため登録できませんでした。"
                                 "設定画面の「ホットキー」で別の組み合わせを選んでください。\n")
                      + failed.join(u'\n');
    if (!notice.isEmpty())
        shared_.prompter.inform(notice.join(QStringLiteral("\n\n")), Caption());
}

void Form4::ShowForm()
{
    if (!loaded_)
        Form_Load();
    show();
    raise();
    activateWindow();
}

void Form4::closeEvent(QCloseEvent* event)
{
    // Unloads only once; the close is always accepted.
    if (loaded_)
        Form_Unload();
    event->accept();
}

bool Form4::eventFilter(QObject* watched, QEvent* event)
{
    // Only the capture field is filtered.
    if (watched != text1_)
        return QWidget::eventFilter(watched, event);
    const auto* key = dynamic_cast<QKeyEvent*>(event);
    // Tab and Backtab are left alone so that focus can still move.
    const bool focusKey = key && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab);
    if (event->type() == QEvent::ShortcutOverride && !focusKey) {
        // Accepting the override keeps shortcuts and mnemonics, such as the buttons' own, from
        // taking the combination.
        event->accept(); // every combination reaches the field, none triggers a shortcut
        return true;
    }
    // Without translateKey, the field behaves as a normal line edit.
    if (event->type() != QEvent::KeyPress || focusKey || !shared_.translateKey)
        return QWidget::eventFilter(watched, event);
    const auto [code, state] = shared_.translateKey(*key);
    // A press that translates to code 0 changes nothing, but it is still swallowed.
    if (code != 0)
        Text1_KeyDown(code, state);
    return true; // the field shows the combination, not typed characters
}
