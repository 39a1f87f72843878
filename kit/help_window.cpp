#include "kit/help_window.h"

#include "kit/app_services.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
struct HelpPage {
    HelpTopic topic;
    const char* page;
};
constexpr HelpPage kPages[] = {
    {HelpTopic::Contents, "contents.html"},           {HelpTopic::QuickTips, "quick_tips.html"},
    {HelpTopic::SetFileDates, "set_file_dates.html"}, {HelpTopic::Options, "options.html"},
    {HelpTopic::FileDetails, "file_details.html"},
};
// Whether window is owner or one of its descendants, across window boundaries.
bool Owns(const QWidget* owner, const QWidget* window)
{
    for (const QWidget* w = window; w; w = w->parentWidget())
        if (w == owner)
            return true;
    return false;
}
} // namespace

QUrl CHelpWindow::PageFor(HelpTopic topic)
{
    const char* page = kPages[0].page;
    for (const auto& p : kPages)
        if (p.topic == topic)
            page = p.page;
    // A page the translation of the user's language brings, else the bundled English one.
    const CAppServices* services = CAppServices::Current();
    if (services && !services->HelpFolder().isEmpty()) {
        const QDir folder(services->HelpFolder());
        if (folder.exists(QLatin1String(page)))
            return QUrl::fromLocalFile(folder.filePath(QLatin1String(page)));
    }
    return QUrl(QStringLiteral("qrc:/help/") + QLatin1String(page));
}

CHelpWindow* CHelpWindow::Instance()
{
    const CAppServices* services = CAppServices::Current();
    return services ? services->HelpWindow() : nullptr;
}

CHelpWindow* CHelpWindow::Show(HelpTopic topic)
{
    CAppServices* services = CAppServices::Current();
    CHelpWindow* window = Instance();
    // While a modal dialog runs, other windows take no input: the help window then belongs to
    // the dialog, so that it can be read and closed; otherwise it stands alone. One already open
    // outside the dialog moves into it.
    // When that dialog ends, the window stands alone again and stays open.
    QWidget* modal = QApplication::activeModalWidget();
    if (!window) {
        window = new CHelpWindow(modal); // deletes itself when closed
        if (services)
            services->SetHelpWindow(window);
        window->PlaceOnScreen(modal ? modal : QApplication::activeWindow());
    } else if (modal && !Owns(modal, window))
        window->setParent(modal, window->windowFlags());
    if (auto* dialog = qobject_cast<QDialog*>(window->parentWidget()))
        connect(dialog, &QDialog::finished, window, &CHelpWindow::StandAlone, Qt::UniqueConnection);
    window->ShowTopic(topic);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void CHelpWindow::StandAlone()
{
    if (!parentWidget())
        return;
    setParent(nullptr, windowFlags());
    show();
}

CHelpWindow::CHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    //: The help window's title; %1 is the program's name.
    setWindowTitle(tr("%1 Help").arg(ResString(IDS_APP_TITLE)));
    setObjectName(QStringLiteral("HelpWindow"));

    auto* contents = new QPushButton(tr("&Contents"), this);
    auto* back = new QPushButton(tr("&Back"), this);
    auto* forward = new QPushButton(tr("&Forward"), this);
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);
    m_browser->setSearchPaths({QStringLiteral(":/help")});

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);

    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, [this] { ShowTopic(HelpTopic::Contents); });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    resize(560, 520);

    // Closed from the keyboard as a document window is.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
}

void CHelpWindow::PlaceOnScreen(const QWidget* near)
{
    const QScreen* screen = near ? near->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Inside the screen's free area (a scaled screen is small), centred on it.
    const QRect free = screen->availableGeometry();
    resize(size().boundedTo(free.size() * 9 / 10));
    QRect frame(QPoint(), size());
    frame.moveCenter(free.center());
    move(frame.topLeft());
}

CHelpWindow::~CHelpWindow() = default;

void CHelpWindow::ShowTopic(HelpTopic topic)
{
    m_browser->setSource(PageFor(topic));
}
