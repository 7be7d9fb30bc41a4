// The dialog that lists the kept snapshots: compare, rename, delete, restore.
#include "app/graphs/help_button.h"
#include "app/shell/language.h"
#include "app/shell/theme.h"
#include "app/snapshots/snapshot_bar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::app {

// Shows the kept snapshots in a modal dialog and carries out what its buttons ask. Rows hold only
// the snapshot's id, and each action looks the snapshot up again in the store, which must not be
// null here. Comparing, renaming and deleting happen while the dialog is open; restoring is only
// noted and done after it has closed.
void SnapshotBar::manageSnapshots()
{
    bool restore = false;
    // A full copy, because it is used after the dialog and its handlers are gone.
    Snapshot restoreCopy;
    {
        QDialog dialog(window());
        dialog.setObjectName(QStringLiteral("snapshotsDialog"));
        dialog.setWindowTitle(tr("Snapshots"));
        theme::resizeToScreen(&dialog, 560, 420);
        auto* column = new QVBoxLayout(&dialog);

        auto* top = new QHBoxLayout;
        auto* intro = new QLabel(tr("Snapshots kept on this computer. Each holds the measurement settings and the "
                                    "results of one moment."),
                                 &dialog);
        intro->setWordWrap(true);
        top->addWidget(intro, 1);
        top->addWidget(new HelpButton(209, &dialog), 0, Qt::AlignTop);
        column->addLayout(top);

        auto* list = new QListWidget(&dialog);
        list->setObjectName(QStringLiteral("snapshotList"));
        // Room around each two-line row: a Japanese second line is taller than
        // the measured one and would be cut to "…" in the chosen row.
        list->setStyleSheet(QStringLiteral("QListWidget::item { padding: 4px 6px; }"));
        column->addWidget(list, 1);

        auto* buttons = new QHBoxLayout;
        const auto button = [&](const QString& text, const char* name) {
            auto* b = new QPushButton(text, &dialog);
            b->setObjectName(QString::fromLatin1(name));
            // Push buttons in a dialog are auto-default, so Enter could otherwise trigger one of
            // them, Delete included.
            b->setAutoDefault(false);
            theme::setSecondaryRole(b);
            theme::fitButtonWidth(b, 24);
            buttons->addWidget(b);
            return b;
        };
        QPushButton* compare = button(tr("Compare"), "compare");
        QPushButton* rename = button(tr("Rename…"), "rename");
        QPushButton* remove = button(tr("Delete"), "delete");
        QPushButton* restoreButton = button(tr("Restore its settings…"), "restore");
        buttons->addStretch(1);
        QPushButton* close = button(tr("Close"), "close");
        column->addLayout(buttons);

        // A list can have a current item that is not selected, so both are checked. An empty id
        // means no choice, and updateButtons then disables the four actions.
        const auto selectedId = [list]() -> QString {
            QListWidgetItem* item = list->currentItem();
            return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
        };
        const auto updateButtons = [=] {
            const bool any = !selectedId().isEmpty();
            for (QPushButton* b : {compare, rename, remove, restoreButton})
                b->setEnabled(any);
        };
        // Rebuilds all rows from the store, last snapshot first. The chosen id is read before
        // clear() deletes the items, and the row with that id is chosen again.
        const auto fill = [=, this] {
            const QString keep = selectedId();
            list->clear();
            const QList<Snapshot>& all = store_->snapshots();
            for (auto it = all.crbegin(); it != all.crend(); ++it) {
                auto* item = new QListWidgetItem(it->name + QStringLiteral("    ")
                                                     + Language::locale().toString(it->taken.toLocalTime(), QLocale::ShortFormat)
                                                     + QLatin1Char('\n') + snapshotSummary(*it),
                                                 list);
                item->setData(Qt::UserRole, it->id);
                if (it->id == keep)
                    list->setCurrentItem(item);
            }
            // After a deletion the kept id matches no row, so the first row is taken. An empty
            // list leaves nothing selected.
            if (selectedId().isEmpty() && list->count() > 0)
                list->setCurrentRow(0);
            updateButtons();
        };
        fill();
        // Current item and selection can change separately, and the buttons depend on both.
        connect(list, &QListWidget::currentItemChanged, &dialog, [=] { updateButtons(); });
        connect(list, &QListWidget::itemSelectionChanged, &dialog, [=] { updateButtons(); });

        // Shared by the button and a double click. The comparison starts before the dialog closes.
        const auto compareSelected = [&, selectedId] {
            const QString id = selectedId();
            if (!id.isEmpty())
                compareWith(id);
            dialog.accept();
        };
        connect(compare, &QPushButton::clicked, &dialog, compareSelected);
        connect(list, &QListWidget::itemDoubleClicked, &dialog, compareSelected);
        connect(rename, &QPushButton::clicked, &dialog, [&, selectedId, fill] {
            const QString id = selectedId();
            const Snapshot* s = store_->find(id);
            if (!s)
                return;
            bool ok = false;
            const QString name = QInputDialog::getText(&dialog, tr("Rename snapshot"), tr("Name:"),
                                                       QLineEdit::Normal, s->name, &ok);
            // Cancelling, or a name of nothing but spaces, keeps the old name.
            if (!ok || name.trimmed().isEmpty())
                return;
            // Uses the id rather than s, which was looked up before the input dialog ran. The
            // refill then shows the new name with the same row chosen.
            store_->rename(id, name);
            fill();
        });
        connect(remove, &QPushButton::clicked, &dialog, [&, selectedId, fill] {
            const QString id = selectedId();
            const Snapshot* s = store_->find(id);
            if (!s)
                return;
            QMessageBox ask(QMessageBox::Question, tr("Delete snapshot"),
                            tr("Delete \"%1\"? This cannot be undone.").arg(s->name),
                            QMessageBox::Yes | QMessageBox::No, &dialog);
            // The name is the user's own text; as plain text, a name like "<b>x</b>" is shown as
            // typed and not as formatting.
            ask.setTextFormat(Qt::PlainText);
            // Enter answers No, so a deletion needs a deliberate choice.
            ask.setDefaultButton(QMessageBox::No);
            if (ask.exec() != QMessageBox::Yes)
                return;
            // The screens let go of the compared snapshot before its file goes.
            const bool wasCompared = current_.id == id;
            if (wasCompared)
                endComparison();
            QString error;
            // On failure a comparison that was ended above is started again, provided the store
            // still finds the snapshot. The mode is unchanged, so it looks as before.
            if (!store_->remove(id, &error)) {
                if (wasCompared)
                    compareWith(id);
                QMessageBox failed(QMessageBox::Warning, tr("Delete snapshot"),
                                   tr("The snapshot could not be deleted: %1").arg(error), QMessageBox::Ok, &dialog);
                failed.setTextFormat(Qt::PlainText);
                failed.exec();
            }
            // Runs after success and failure alike, so the rows match what the store really holds.
            fill();
        });
        connect(restoreButton, &QPushButton::clicked, &dialog, [&, selectedId] {
            // If the snapshot cannot be found, restore stays false and the dialog just closes.
            if (const Snapshot* s = store_->find(selectedId())) {
                restoreCopy = *s;
                restore = true;
            }
            dialog.accept();
        });
        connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);

        // The result is ignored: whether anything follows depends on the restore flag alone. The
        // handlers refer to local variables of this block, which exist until exec has returned.
        dialog.exec();
    }
    // Only now, with the dialog gone: the restore rebuilds the window, which
    // deletes this bar; nothing of it is touched after the emission.
    if (restore)
        emit restoreRequested(restoreCopy);
}

} // namespace zv::app
