#include "app/main_frame.h"

#include "app/command_table.h"
#include "app/recent_files.h"
#include "app/settings.h"
#include "app/tavrel_doc.h"
#include "app/window_placement.h"
#include "filelist/tavrel_view.h"
#include "res/artwork.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

#include <memory>

namespace {
constexpr MessageMapEntry<CMainFrame> kMessageMap[] = {
    OnCommand(ID_OPEN_FOLDER, &CMainFrame::OnOpenFolder),
    OnCommand(ID_FILE_OPEN, &CMainFrame::OnOpenFiles),
    OnCommand(ID_OPEN_FILE_LIST, &CMainFrame::OnOpenFileList),
    OnCommand(ID_VIEW_TOOLBAR, &CMainFrame::OnViewToolbar),
    OnCommand(ID_VIEW_STATUS_BAR, &CMainFrame::OnViewStatusBar),
};

QString Res(unsigned id)
{
    return QString::fromStdString(LoadResString(id));
}

bool OffersFiles(const QMimeData* mime)
{
    return mime && (mime->hasFormat(QStringLiteral("text/uri-list")) ||
                    mime->hasFormat(QStringLiteral("text/plain")));
}

// Some file managers offer only text/plain: one full path (or file URL) a line.
QList<QUrl> UrlsFromText(const QString& text)
{
    QList<QUrl> urls;
    for (QString line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("file:")))
            urls.append(QUrl(line));
        else if (QDir::isAbsolutePath(line)) // other text names no file of the drag's source
            urls.append(QUrl::fromLocalFile(line));
    }
    return urls;
}
} // namespace

std::span<const MessageMapEntry<CMainFrame>> CMainFrame::GetMessageMap()
{
    return kMessageMap;
}

CMainFrame::CMainFrame(CTavrelDoc* document, CCmdTarget* app, CRecentFileList* recentFiles, QWidget* parent)
    : QMainWindow(parent), m_pDocument(document), m_pApp(app), m_pRecentFiles(recentFiles)
{
    setObjectName(QStringLiteral("MainFrame"));
    // The caption is the application title alone, whatever the document's path name.
    setWindowTitle(Res(IDS_APP_TITLE));
    setWindowIcon(AppIcon());
    resize(800, 500);
    RestoreWindowPlacement(true);

    BuildMenus();
    BuildToolBar();
    BuildAccelerators();

    m_pPane = new QLabel(this);
    m_pPane->setObjectName(QStringLiteral("MessagePane"));
    m_pPane->setTextFormat(Qt::PlainText);
    statusBar()->setObjectName(QString::number(ID_VIEW_STATUS_BAR));
    statusBar()->addWidget(m_pPane, 1);
    SetIdleMessage();

    m_pView = new CTavrelView(this, document, this);
    setCentralWidget(m_pView);
    connect(m_pView, &CTavrelView::commandStateChanged, this, &CMainFrame::UpdateCommandStates);

    setAcceptDrops(true);
    if (m_pRecentFiles)
        m_pRecentFiles->SetChangedCallback([this] { UpdateRecentFileMenu(); });
    UpdateRecentFileMenu();
    UpdateCommandStates();
    m_pView->setFocus();
}

CMainFrame::~CMainFrame()
{
    if (m_pRecentFiles)
        m_pRecentFiles->SetChangedCallback(nullptr);
    // The view goes first, while the frame it reports to is still whole.
    const std::unique_ptr<QWidget> view(takeCentralWidget());
    m_pView = nullptr;
}

QAction* CMainFrame::MakeAction(unsigned id, const QString& text)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QString::number(id));
    action->setData(id);
    action->setStatusTip(QString::fromStdString(ResStringPrompt(id)));
    const QString tip = QString::fromStdString(ResStringTip(id));
    if (!tip.isEmpty())
        action->setToolTip(tip);
    connect(action, &QAction::triggered, this, [this, id] { Trigger(id); });
    return action;
}

void CMainFrame::BuildMenus()
{
    for (const PopupDef& popup : MainMenu()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.title));
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
        for (const MenuItemDef& item : popup.items) {
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = MakeAction(item.id, QString::fromUtf8(item.text));
            menu->addAction(action);
            m_actions[item.id] = action;
            if (item.id == ID_FILE_MRU_FILE1) {
                m_pRecentPlaceholder = action;
                m_pFileMenu = menu;
            }
        }
    }
    if (QAction* toolbar = CommandAction(ID_VIEW_TOOLBAR))
        toolbar->setCheckable(true);
    if (QAction* status = CommandAction(ID_VIEW_STATUS_BAR))
        status->setCheckable(true);
    if (m_pFileMenu)
        connect(m_pFileMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateRecentFileMenu);
}

void CMainFrame::BuildToolBar()
{
    m_pToolBar = addToolBar(QString());
    m_pToolBar->setObjectName(QString::number(ID_VIEW_TOOLBAR));
    // Like a band of a rebar: a gripper to move it along the top, never floating elsewhere.
    m_pToolBar->setMovable(true);
    m_pToolBar->setFloatable(false);
    m_pToolBar->setAllowedAreas(Qt::TopToolBarArea);
    m_pToolBar->setIconSize(QSize(16, 16));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (unsigned id : ToolbarButtons()) {
        if (id == 0) {
            m_pToolBar->addSeparator();
            continue;
        }
        QAction* action = CommandAction(id);
        if (!action)
            continue;
        action->setIcon(ToolbarIcon(static_cast<int>(id)));
        m_pToolBar->addAction(action);
    }
    // The menu shows text only; the icons belong to the toolbar buttons.
    for (auto& [id, action] : m_actions)
        action->setIconVisibleInMenu(false);
}

void CMainFrame::BuildAccelerators()
{
    // The accelerator table takes its keys before the list sees them, also those whose command
    // has no handler (they then do nothing): Shift+Delete is Cut here, never a removal.
    for (const AcceleratorDef& def : Accelerators()) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(QString::fromLatin1(def.keys)));
        action->setShortcutContext(Qt::WindowShortcut);
        const unsigned id = def.id;
        connect(action, &QAction::triggered, this, [this, id] { Trigger(id); });
        addAction(action);
        m_accelerators.push_back(action);
    }
    // F1 in the main window opens the help contents, as Help > Contents does.
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, [this] { Trigger(ID_HELP_FINDER); });
    addAction(help);
}

void CMainFrame::Trigger(unsigned id)
{
    if (IsCommandEnabled(id))
        RouteCommand(id);
    UpdateCommandStates();
}

bool CMainFrame::RouteCommand(unsigned id)
{
    CCmdTarget* route[] = {m_pView, m_pDocument, this, m_pApp};
    for (CCmdTarget* target : route)
        if (target && target->OnCmdMsg(id))
            return true;
    return false;
}

bool CMainFrame::IsCommandEnabled(unsigned id) const
{
    const CCmdTarget* route[] = {m_pView, m_pDocument, this, m_pApp};
    for (const CCmdTarget* target : route) {
        bool enabled = true;
        if (target && target->QueryCommand(id, enabled))
            return enabled;
    }
    return false;
}

void CMainFrame::UpdateCommandStates()
{
    for (auto& [id, action] : m_actions) {
        if (action == m_pRecentPlaceholder)
            continue; // stands grayed while there are no entries
        action->setEnabled(IsCommandEnabled(id));
    }
    if (QAction* toolbar = CommandAction(ID_VIEW_TOOLBAR))
        toolbar->setChecked(m_pToolBar && !m_pToolBar->isHidden());
    if (QAction* status = CommandAction(ID_VIEW_STATUS_BAR))
        status->setChecked(!statusBar()->isHidden());
}

QAction* CMainFrame::CommandAction(unsigned id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::UpdateRecentFileMenu()
{
    if (!m_pFileMenu || !m_pRecentPlaceholder)
        return;
    for (QAction* action : m_recentActions) {
        m_pFileMenu->removeAction(action);
        action->deleteLater();
    }
    m_recentActions.clear();
    const int count = m_pRecentFiles ? m_pRecentFiles->Count() : 0;
    for (int i = 0; i < count && i <= static_cast<int>(ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1); ++i) {
        const unsigned id = ID_FILE_MRU_FILE1 + static_cast<unsigned>(i);
        QAction* action =
            MakeAction(id, QString::fromStdString(CRecentFileList::MenuText(i, m_pRecentFiles->At(i))));
        action->setStatusTip(QString::fromStdString(ResStringPrompt(ID_FILE_MRU_FILE1)));
        m_pFileMenu->insertAction(m_pRecentPlaceholder, action);
        m_recentActions.push_back(action);
    }
    // The grayed placeholder stands in the menu only while there are no entries.
    m_pRecentPlaceholder->setVisible(count == 0);
    m_pRecentPlaceholder->setEnabled(false);
}

void CMainFrame::SetMessageText(const QString& text)
{
    if (m_pPane->text() == text)
        return;
    m_pPane->setText(text);
    m_pPane->repaint();
}

QString CMainFrame::MessageText() const
{
    return m_pPane->text();
}

void CMainFrame::SetIdleMessage()
{
    const QString idle = Res(IDS_IDLE_MESSAGE);
    SetMessageText(idle.isEmpty() ? QStringLiteral(" ") : idle);
}

void CMainFrame::OnViewToolbar()
{
    m_pToolBar->setVisible(m_pToolBar->isHidden());
    UpdateCommandStates();
}

void CMainFrame::OnViewStatusBar()
{
    statusBar()->setVisible(statusBar()->isHidden());
    UpdateCommandStates();
}

bool CMainFrame::event(QEvent* event)
{
    // Prompts of menu items and toolbar buttons go to the one pane; leaving them shows the idle
    // text. (The status bar's own message line would hide the pane.)
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        if (tip.isEmpty())
            SetIdleMessage();
        else
            SetMessageText(tip);
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Stored while the window still has its final place, before anything is hidden.
    SaveWindowPlacement();
    event->accept();
    emit closed();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (OffersFiles(event->mimeData()))
        event->acceptProposedAction();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* event)
{
    if (OffersFiles(event->mimeData()))
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (!OffersFiles(mime))
        return;
    QList<QUrl> urls = mime->hasUrls() ? mime->urls() : QList<QUrl>();
    if (urls.isEmpty() && mime->hasText())
        urls = UrlsFromText(mime->text());
    event->acceptProposedAction();
    if (!urls.isEmpty())
        OnDropFiles(urls);
}

bool CMainFrame::RestoreWindowPlacement(bool fit)
{
    std::optional<WINDOWPLACEMENT> stored = ReadWindowPlacement();
    if (!stored)
        return false;
    WINDOWPLACEMENT wp = *stored;
    if (fit) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->geometry().size() : QSize(800, 600);
        if (!FitNormalPosition(wp, size.width(), size.height()))
            return false;
    } else if (wp.rcNormalRight <= wp.rcNormalLeft || wp.rcNormalBottom <= wp.rcNormalTop) {
        return false;
    }
    setGeometry(QRect(wp.rcNormalLeft, wp.rcNormalTop, wp.rcNormalRight - wp.rcNormalLeft,
                      wp.rcNormalBottom - wp.rcNormalTop));
    // A window stored minimized comes back as it was before it was minimized: starting as an
    // icon would look as if the program had not started.
    m_bStartMaximized = wp.showCmd == SW_SHOWMAXIMIZED || (wp.showCmd == SW_SHOWMINIMIZED && (wp.flags & 2u));
    return true;
}

void CMainFrame::SaveWindowPlacement() const
{
    WINDOWPLACEMENT wp;
    wp.showCmd = isMinimized() ? SW_SHOWMINIMIZED : (isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    if (isMinimized() && windowState().testFlag(Qt::WindowMaximized))
        wp.flags = 2; // restores to maximized
    wp.ptMinPositionX = wp.ptMinPositionY = -1;
    wp.ptMaxPositionX = wp.ptMaxPositionY = -1;
    QRect normal = normalGeometry();
    if (normal.isEmpty())
        normal = geometry();
    wp.rcNormalLeft = normal.left();
    wp.rcNormalTop = normal.top();
    wp.rcNormalRight = normal.left() + normal.width();
    wp.rcNormalBottom = normal.top() + normal.height();
    WriteWindowPlacement(wp);
}

void CMainFrame::ShowFrame()
{
    if (m_bStartMaximized)
        showMaximized();
    else
        show();
}
