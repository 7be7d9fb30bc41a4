/*
 * Builds a window with the program's icon, name and version on a card, buttons and a contact line
 * below it, and opens what the buttons stand for. The website button hands its address straight to
 * urlOpener, while the two text buttons go through openText, which falls back on a copy of the
 * built-in resource written into privateFolder. Both routes end in the same status label, visible
 * only after a failure. The opener and the program folder are shared by the whole process and read
 * anew at each use, so a change also reaches a dialog that is already open.
 */
#include "app/window/about_dialog.h"

#include "app/shell/save_file.h"
#include "app/shell/theme.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <sys/stat.h>
#include <unistd.h>

namespace zv::app {

std::function<bool(const QUrl&)>& AboutDialog::urlOpener()
{
    // The reference lets a caller assign another opener, which then stays for the rest of the
    // process. It must hold a callable: invoking an empty std::function throws.
    static std::function<bool(const QUrl&)> open = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return open;
}

QString& AboutDialog::programFolder()
{
    static QString folder;
    return folder;
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setMinimumWidth(640);
    resize(720, 460);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* upper = new QVBoxLayout;
    upper->setContentsMargins(16, 16, 16, 18);
    auto* card = new QFrame(this);
    theme::setCard(card);
    auto* cardLayout = new QHBoxLayout(card);
    cardLayout->setContentsMargins(26, 20, 26, 20);
    cardLayout->setSpacing(32);
    auto* icon = new QLabel(card);
    icon->setFixedSize(168, 168);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(QPixmap(":/assets/icon/orvane_256.png")
                        .scaled(168, 168, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    cardLayout->addWidget(icon);
    auto* column = new QVBoxLayout;
    column->setSpacing(14);
    column->addStretch(1);
    auto* name = new QLabel(QStringLiteral("Orvane"), card);
    QFont nf = name->font();
    nf.setPointSize(34);
    nf.setWeight(QFont::Bold);
    name->setFont(nf);
    column->addWidget(name);
    versionLabel = new QLabel(card);
    versionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont vf = versionLabel->font();
    vf.setPointSizeF(vf.pointSizeF() * 1.3);
    versionLabel->setFont(vf);
    column->addWidget(versionLabel);
    column->addStretch(1);
    cardLayout->addLayout(column, 1);
    upper->addWidget(card);
    outer->addLayout(upper, 1);

    auto* lower = new QVBoxLayout;
    lower->setContentsMargins(32, 4, 32, 18);
    lower->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    row->addStretch(1);
    websiteButton = new QPushButton(this);
    licenseButton = new QPushButton(this);
    noticesButton = new QPushButton(this);
    for (QPushButton* b : {websiteButton, licenseButton, noticesButton}) {
        theme::setSecondaryRole(b);
        b->setCursor(Qt::PointingHandCursor);
        row->addWidget(b);
    }
    row->addStretch(1);
    lower->addLayout(row);
    lower->addSpacing(6);
    auto* rights = new QLabel(QStringLiteral("Orvane © 2026 The Orvane developers"), this);
    rights->setAlignment(Qt::AlignCenter);
    lower->addWidget(rights);
    contactLabel = new QLabel(this);
    contactLabel->setAlignment(Qt::AlignCenter);
    // Rich text is needed for the mailto anchor that setTexts puts in. QLabel opens that link
    // itself, so a click on it does not pass through urlOpener.
    contactLabel->setTextFormat(Qt::RichText);
    contactLabel->setOpenExternalLinks(true);
    contactLabel->setTextInteractionFlags(Qt::TextBrowserInteraction);
    lower->addWidget(contactLabel);
    statusLabel = new QLabel(this);
    theme::setAlert(statusLabel);
    statusLabel->setAlignment(Qt::AlignCenter);
    statusLabel->setWordWrap(true);
    // Plain text shows a path holding characters such as < or & as it is, instead of reading it as
    // markup.
    statusLabel->setTextFormat(Qt::PlainText);
    statusLabel->hide();
    lower->addWidget(statusLabel);
    outer->addLayout(lower);

    connect(websiteButton, &QPushButton::clicked, this, [this] {
        const bool ok = urlOpener()(QUrl(QString::fromLatin1(website)));
        // The text is set whatever the result and only the visibility depends on it, so a later
        // success hides the message of an earlier failure.
        statusLabel->setText(tr("Could not open: %1").arg(QString::fromLatin1(website)));
        statusLabel->setVisible(!ok);
    });
    connect(licenseButton, &QPushButton::clicked, this, [this] { openText(":/LICENSE", "LICENSE.txt"); });
    connect(noticesButton, &QPushButton::clicked, this,
            [this] { openText(":/THIRD_PARTY.md", "THIRD-PARTY-NOTICES.txt"); });
    // Comes last because setTexts writes to the labels and buttons made above, which are null
    // until then.
    setTexts();
}

void AboutDialog::setTexts()
{
    setWindowTitle(tr("About Orvane"));
    versionLabel->setText(tr("Version %1").arg(QStringLiteral("1.0.2")));
    websiteButton->setText(tr("Website"));
    websiteButton->setToolTip(QString::fromLatin1(website));
    // The inner pattern uses %1 twice, so the address becomes both the link target and the visible
    // text, and %2 the colour. The finished anchor then replaces the %1 of the translated
    // sentence.
    contactLabel->setText(tr("Contact: %1")
                              .arg(QStringLiteral("<a href=\"mailto:%1\" style=\"color:%2\">%1</a>")
                                       .arg(QString::fromLatin1(contact), QStringLiteral("#2ed3bf"))));
    licenseButton->setText(tr("License"));
    licenseButton->setToolTip(tr("GNU General Public License version 3"));
    noticesButton->setText(tr("Notices"));
    noticesButton->setToolTip(tr("The software Orvane uses, and its licenses"));
    // Widths are fitted after the texts are set, since another language can make a button's text
    // longer or shorter.
    for (QPushButton* b : {websiteButton, licenseButton, noticesButton})
        theme::fitButtonWidth(b, 40);
}

QString AboutDialog::privateFolder()
{
    // The shared temporary folder is everyone's: a folder or link planted
    // there by another user must not receive our copies.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::TempLocation)
        + QStringLiteral("/Orvane-%1").arg(::geteuid());
    const QByteArray native = QFile::encodeName(path);
    // An existing entry is no failure yet: mkdir says only that the name is taken, and the checks
    // below decide whether what is there may be used.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st {};
    // lstat describes the entry itself and not what it points to, so a symbolic link fails the
    // directory test even when its target is a folder of ours.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return {};
    // The mask 077 picks the rights of group and others: 0755 leaves 055 and is tightened to 0700,
    // while 0700 leaves 0 and needs no chmod. Ownership is settled before this step.
    if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return {};
    return path;
}

void AboutDialog::openText(const QString& resource, const QString& fileName)
{
    const QString program = programFolder().isEmpty() ? QCoreApplication::applicationDirPath() : programFolder();
    QString path = QDir(program).filePath("licenses/" + fileName);
    bool usable = QFileInfo::exists(path);
    if (!usable) {
        const QString folder = privateFolder();
        // Without a private folder, path keeps naming the file beside the program, and that is the
        // name the failure message shows.
        if (!folder.isEmpty())
            path = folder + QLatin1Char('/') + fileName;
        struct stat st {};
        // A link at the name would be followed by the save: refuse it.
        const bool link = ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
        QFile source(resource);
        // The order matters: the resource is read and saved only once the folder and the link test
        // have passed. An earlier copy is not reused, so the text matches the running program.
        usable = !folder.isEmpty() && !link && source.open(QIODevice::ReadOnly) && saveFile(path, source.readAll());
    }
    // The opener is not called when there is no usable file, and its own refusal counts as a
    // failure too.
    const bool failed = !usable || !urlOpener()(QUrl::fromLocalFile(path));
    statusLabel->setText(tr("Could not open: %1").arg(QDir::toNativeSeparators(path)));
    statusLabel->setVisible(failed);
}

} // namespace zv::app
