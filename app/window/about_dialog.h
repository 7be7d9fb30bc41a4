#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;

namespace zv::app {

// Who the program is: icon, name, version, rights and contact, and the
// licence and library notices opened as text files.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);

    void setTexts();
    // Opens "licenses/<fileName>" beside the program, else a fresh copy of
    // the resource in the user's private folder.
    void openText(const QString& resource, const QString& fileName);

    // The private per-user folder for the copies: made 0700 when missing;
    // empty when it is a symlink, not ours, or cannot be made private.
    static QString privateFolder();
    // How links are opened; tests put a refusing one here.
    static std::function<bool(const QUrl&)>& urlOpener();
    // Where "licenses/" is looked for: the program's folder unless a test sets one.
    static QString& programFolder();

    static constexpr const char* website = "https://orvane.org/";
    static constexpr const char* contact = "contact@orvane.org";

    QLabel* versionLabel = nullptr;
    QLabel* contactLabel = nullptr;
    QLabel* statusLabel = nullptr;
    QPushButton* websiteButton = nullptr;
    QPushButton* licenseButton = nullptr;
    QPushButton* noticesButton = nullptr;
};

} // namespace zv::app
