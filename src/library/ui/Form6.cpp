/*
 * Provides the テキスト保存 window over the saved text library: a name box, buttons for save, load,
 * delete and rename, a sorted list of entries, a read-only preview and a box for the new name.
 * Choosing a row copies its name into the name box, the preview and the rename box; SelectName
 * goes the other way, highlighting the row the name box names. Each command asks first through the
 * viewer's prompter, calls the library, and reports only failures. The list changes only after the
 * files have. The list's signals are blocked while the code itself moves rows, and List1_Click is
 * then called directly once. While MacroRunning is set, saving asks nothing and reports nothing.
 */
#include "library/ui/Form6.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/Prompter.h"
#include "library/EntryName.h"
#include "library/ui/Form5.h"
#include "settings/FavoriteSettings.h"
#include "state/ViewerState.h"
#include "viewer/ui/Form1.h"
#include "web/ClipFiles.h"
#include "web/PageHistoryPush.h"

namespace {

// Passed together to the viewer's Picture1_KeyDown after a load.
constexpr int16_t kKeyDown = 40;
constexpr int16_t kRedisplayAsFirstPage = 91;
// Delete pressed in the list acts as the 削除 button.
constexpr int kDeleteKey = Qt::Key_Delete;

} // namespace

// search is used after a load to run one forward search when its first check box is ticked.
Form6::Form6(Form1& viewer, Form5& search, IniStore& ini, QWidget* parent)
    : QWidget(parent), viewer_(viewer), search_(search), ini_(ini)
{
    setWindowTitle(Caption());
    CreateControls();
    Form_Load();
}

QString Form6::Caption() { return QStringLiteral("テキスト保存"); }

void Form6::CreateControls()
{
    auto* grid = new QGridLayout(this);
    // The name box is made first: it is first in the tab order and takes the keys when the
    // window first shows.
    text1_ = new QLineEdit(this);
    text1_->setPlaceholderText(QStringLiteral("保存する名前"));
    text1_->setFocus();
    const char16_t* captions[] = {u"保存(&S)", u"読み込み(&L)", u"削除(&D)", u"ﾘﾈｰﾑ(&R)"};
    for (int i = 0; i < 4; ++i) {
        buttons_[size_t(i)] = new QPushButton(QString::fromUtf16(captions[i]), this);
        connect(buttons_[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        grid->addWidget(buttons_[size_t(i)], 0, i);
    }
    text3_ = new QLineEdit(this);
    text3_->setPlaceholderText(QStringLiteral("リネーム後"));
    text3_->setToolTip(QStringLiteral("ﾘﾈｰﾑ後の名前"));
    text2_ = new QPlainTextEdit(this);
    text2_->setReadOnly(true);
    text2_->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック")));
    list_ = new QListWidget(this);
    // Because new items fall into name order, rows are found by text through IndexOf, never by the
    // position where they were added.
    list_->setSortingEnabled(true); // in name order, new names too
    list_->installEventFilter(this);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list is emptied or nothing is current; there is nothing to show
        // then.
        if (row >= 0)
            List1_Click();
    });
    grid->addWidget(text1_, 1, 0, 1, 4);
    grid->addWidget(list_, 2, 0, 1, 4);
    grid->addWidget(text2_, 3, 0, 1, 4);
    grid->addWidget(text3_, 4, 0, 1, 4);
    grid->setRowStretch(2, 2);
    grid->setRowStretch(3, 1);
}

void Form6::Form_Load()
{
    // The name saved last time comes back into the box, and Refresh highlights it if that entry
    // still exists.
    text1_->setText(LoadFavoriteSettings(ini_));
    Refresh();
}

void Form6::Refresh()
{
    {
        // Blocking stops the clear and refill from firing List1_Click on every row change;
        // SelectName below sets the boxes once.
        const QSignalBlocker quiet(list_);
        list_->clear();
        list_->addItems(FillLibraryList(viewer_.Paths()));
    }
    SelectName(text1_->text());
}

void Form6::SelectName(const QString& name)
{
    // The highlighted entry is the one the name box names, or none.
    const int at = name.isEmpty() ? -1 : IndexOf(name);
    {
        // setCurrentRow(-1) alone can leave a row looking selected, so clearSelection also runs.
        const QSignalBlocker quiet(list_);
        list_->setCurrentRow(at);
        if (at < 0)
            list_->clearSelection();
    }
    if (at >= 0) {
        // Called directly because the signal was blocked. It also writes the same name back into
        // the name box.
        List1_Click();
    } else {
        // The name box keeps what was typed; only the preview and the rename box are emptied.
        text2_->clear();
        text3_->clear();
    }
}

void Form6::FocusName()
{
    text1_->setFocus();
    text1_->selectAll();
}

void Form6::SaveFavoriteSettings() { ::SaveFavoriteSettings(ini_, text1_->text()); }

int Form6::IndexOf(const QString& name) const
{
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->text() == name)
            return i;
    return -1;
}

void Form6::List1_Click()
{
    const QListWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    const QString name = item->text();
    // Load, Delete and Rename act on the name box, which matches the highlighted row unless the
    // user has edited it since.
    text1_->setText(name);
    text2_->setPlainText(ReadLibraryPreview(viewer_.Paths(), name));
    text3_->setText(name);
}

bool Form6::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the list are taken. Returning true keeps QListWidget from handling
    // Delete as well.
    if (watched == list_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == kDeleteKey) {
        Command1_Click(2);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool Form6::Ask(const QString& question) { return viewer_.Prompts().askYesNo(question, QString()); }

void Form6::Tell(const LibraryResult& result)
{
    // Success shows nothing.
    if (!result.ok)
        viewer_.Prompts().inform(result.message, Caption());
}

void Form6::Command1_Click(int Index)
{
    switch (Index) {
    case 0:
        // During a macro no message box opens, and the result is dropped here.
        if (!MacroRunning)
            Tell(SaveCommand());
        else
            SaveCommand();
        break;
    case 1:
        Load();
        break;
    case 2:
        Delete();
        break;
    case 3:
        Rename();
        break;
    default:
        break;
    }
}

LibraryResult Form6::SaveCommand()
{
    const QString name = text1_->text();
    // A name that cannot become a file is turned away before any question or change.
    if (const std::optional<QString> problem = EntryNameProblem(name))
        return LibraryResult::Failed(*problem);
    // Whether the name is already listed decides both the question's wording and whether a new row
    // is added.
    const int found = IndexOf(name);
    // A refusal returns a success with no message, so Tell shows nothing.
    if (!MacroRunning
        && !Ask(found >= 0 ? QStringLiteral("現在、あるリストの項目上書きを行いますか？")
                           : QStringLiteral("リストへの追加を続行しますか？")))
        return {};
    // SaveToLibrary copies the clip files, so the viewer's current text and record are written to
    // them first. Otherwise the entry would get whatever the clip files held before.
    SaveClipText(viewer_.Paths(), viewer_.Viewer());
    // clip.utx was written with the page, before the viewer took its text: the entry gets
    // the position in the text it holds.
    SaveClipRecord(viewer_.Paths(), viewer_.Record(), viewer_.Viewer());
    const LibraryResult saved = SaveToLibrary(viewer_.Paths(), name);
    // The list changes only once the files are there.
    if (saved.ok) {
        // A name already in the list is not added a second time.
        if (found < 0) {
            const QSignalBlocker quiet(list_);
            list_->addItem(name);
        }
        // Highlights the row and reads the preview from the newly written file.
        SelectName(name);
    }
    return saved;
}

void Form6::Load()
{
    // A highlighted row is required, but the name is taken from the name box.
    if (list_->currentRow() < 0 || list_->count() == 0)
        return;
    const QString name = text1_->text();
    if (!LibraryEntryExists(viewer_.Paths(), name)) {
        // A name problem is reported in preference to the not-saved message.
        Tell(LibraryResult::Failed(EntryNameProblem(name).value_or(u'「' + name + QStringLiteral("」は保存されていません。"))));
        return;
    }
    if (!Ask(QStringLiteral("今ある内容は破棄されますか、読み込みを実行しますか？")))
        return;
    // The document about to be replaced is recorded in the page history before anything changes.
    PushPageHistory(viewer_.History(), viewer_.Record(), viewer_.Viewer());
    // An optional hook, called only when set, before the clip files are replaced.
    if (Option1_NoRedraw_)
        Option1_NoRedraw_();
    const LibraryResult loaded = LoadFromLibrary(viewer_.Paths(), name, viewer_.Record(), viewer_.Viewer());
    // On failure there is no redisplay and no search.
    if (!loaded.ok) {
        Tell(loaded);
        return;
    }
    viewer_.Picture1_KeyDown(kKeyDown, kRedisplayAsFirstPage);
    // The search runs after the redisplay, so it starts from the loaded text's first page.
    if (search_.Check1(0).isChecked())
        search_.Command1_Click(0);
}

void Form6::Delete()
{
    if (list_->currentRow() < 0 || list_->count() == 0)
        return;
    if (!Ask(QStringLiteral("リストからの削除を続行しますか？")))
        return;
    // The entry named in the name box is deleted, not necessarily the highlighted row.
    const LibraryResult deleted = DeleteFromLibrary(viewer_.Paths(), text1_->text());
    if (!deleted.ok) {
        Tell(deleted);
        return;
    }
    const int at = IndexOf(text1_->text());
    // If the name is not in the list, the highlighted row is removed instead.
    const int k = at >= 0 ? at : list_->currentRow();
    {
        // Taking the item moves the current row on its own: no box follows that move.
        const QSignalBlocker quiet(list_);
        delete list_->takeItem(k);
    }
    // The entry after it takes its place; after the last one, nothing is highlighted and
    // the boxes show no other entry.
    SelectName(k < list_->count() ? list_->item(k)->text() : QString());
}

void Form6::Rename()
{
    if (list_->currentRow() < 0 || list_->count() == 0)
        return;
    const QString before = text1_->text();
    const QString after = text3_->text();
    // The question shows the old and new names on separate lines. RenameInLibrary does its own
    // refusals only after the user has answered yes.
    if (!Ask(QStringLiteral("このファイルのリネームを続行しますか？\r\n前：") + before + QStringLiteral("\r\n後：") + after))
        return;
    const LibraryResult renamed = RenameInLibrary(viewer_.Paths(), before, after);
    if (!renamed.ok) {
        Tell(renamed);
        return;
    }
    const int at = IndexOf(before);
    const int k = at >= 0 ? at : list_->currentRow();
    {
        const QSignalBlocker quiet(list_);
        // The old row goes and the new name is added; sorting puts it in its place, and SelectName
        // finds it by text.
        delete list_->takeItem(k);
        list_->addItem(after);
    }
    SelectName(after);
    // Focus goes back to the rename box, ready for another new name.
    text3_->setFocus();
}
