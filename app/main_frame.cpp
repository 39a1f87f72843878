#include "app/main_frame.h"

#include "app/command_routes.h"
#include "app/state_file.h"
#include "app/status_pane.h"
#include "core/command_table.h"
#include "core/process_state.h"
#include "core/recent_files.h"
#include "core/settings.h"
#include "core/tavrel_doc.h"
#include "core/window_placement.h"
#include "filelist/tavrel_view.h"
#include "gathering/gathering_commands.h"
#include "kit/out_of_memory.h"
#include "kit/prompts.h"
#include "res/artwork.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <memory>
#include <new>
#include <optional>

namespace {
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

ScreenRect ToScreenRect(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Every screen, the primary first.
std::vector<ScreenArea> ScreenAreas()
{
    std::vector<ScreenArea> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        areas.push_back({ToScreenRect(primary->geometry()), ToScreenRect(primary->availableGeometry())});
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            areas.push_back({ToScreenRect(screen->geometry()), ToScreenRect(screen->availableGeometry())});
    return areas;
}

// Maximized, minimized or full screen: the frame on screen is not the one a restore gives back.
bool OutOfNormalState(const QWidget& window)
{
    return window.windowState().testAnyFlags(Qt::WindowMaximized | Qt::WindowMinimized |
                                             Qt::WindowFullScreen);
}

// A menu text's key hint ("&Print...\tCtrl+P") belongs to the action's shortcut, not its text.
QString MenuLabel(const char* text, QList<QKeySequence>& keys)
{
    const QString whole = QCoreApplication::translate("Menu", text);
    const qsizetype tab = whole.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return whole;
    const QKeySequence hint(whole.mid(tab + 1), QKeySequence::PortableText);
    if (!hint.isEmpty())
        keys.append(hint);
    return whole.left(tab);
}

// The keys that run a command: the accelerator table's and the frame's own.
void AddCommandKeys(unsigned id, QList<QKeySequence>& keys)
{
    for (auto table : {Accelerators(), MenuKeys()})
        for (const AcceleratorDef& def : table)
            if (def.id == id) {
                const QKeySequence key(QString::fromLatin1(def.keys), QKeySequence::PortableText);
                if (!keys.contains(key))
                    keys.append(key);
            }
}
} // namespace

CMainFrame::CMainFrame(CTavrelDoc* document, CCmdTarget* app, CRecentFileList* recentFiles, QWidget* parent)
    : QMainWindow(parent), CCmdTarget(FrameCommandTable()), m_pDocument(document), m_pApp(app),
      m_pRecentFiles(recentFiles)
{
    setObjectName(QStringLiteral("MainFrame"));
    // The caption is the application title alone, whatever the document's path name.
    setWindowTitle(ResString(IDS_APP_TITLE));
    setWindowIcon(AppIcon());
    // The first placement: 800 by 500, or less where the screen is smaller (a scaled screen counts
    // its pixels scaled), leaving room for the window manager's frame.
    QSize first(800, 500);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        first = first.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(first);
    RestoreWindowPlacement(true);

    BuildMenus();
    BuildToolBar();
    BuildAccelerators();

    m_pPane = new CStatusPane(this);
    m_pPane->setObjectName(QStringLiteral("MessagePane"));
    statusBar()->setObjectName(QString::number(ID_VIEW_STATUS_BAR));
    statusBar()->addWidget(m_pPane, 1);
    // How many rows are selected, beside the path of the first.
    m_pSelectedCount = new QLabel(this);
    m_pSelectedCount->setObjectName(QStringLiteral("SelectedCount"));
    m_pSelectedCount->hide();
    statusBar()->addPermanentWidget(m_pSelectedCount);
    SetIdleMessage();

    m_pView = new CTavrelView(ViewSetup(this, document), this);
    setCentralWidget(m_pView);
    // Read after the list, as it stands below it.
    statusBar()->raise();
    connect(m_pView, &CTavrelView::commandStateChanged, this, &CMainFrame::UpdateCommandStates);
    if (qEnvironmentVariableIsSet("TAVREL_STATE_FILE")) // the focus moves without the selection too
        connect(m_pView->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this] { WriteStateFile(*m_pView); });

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

CommandContext CMainFrame::Context() const
{
    // The commands act on the window: the context hands them the frame itself, not a const one.
    auto* self = const_cast<CMainFrame*>(this);
    CommandContext context;
    context.list = m_pView;
    context.status = self;
    context.window = self;
    context.document = m_pDocument;
    context.recentFiles = m_pRecentFiles;
    context.host = self;
    return context;
}

QAction* CMainFrame::MakeAction(unsigned id, const QString& text, const QList<QKeySequence>& keys)
{
    auto* action = new QAction(text, this);
    if (!keys.isEmpty()) {
        // Shown beside the item and bound for the whole window, as the accelerators are.
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    action->setObjectName(QString::number(id));
    action->setData(id);
    action->setStatusTip(ResStringPrompt(id));
    const QString tip = ResStringTip(id);
    if (!tip.isEmpty())
        action->setToolTip(tip);
    connect(action, &QAction::triggered, this, [this, id] { Trigger(id); });
    return action;
}

void CMainFrame::BuildMenus()
{
    for (const PopupDef& popup : MainMenu()) {
        QMenu* menu = menuBar()->addMenu(QCoreApplication::translate("Menu", popup.title));
        menu->installEventFilter(this);
        const auto menuName = [menu] { return menu->title().remove(QLatin1Char('&')); };
        connect(menu, &QMenu::aboutToShow, this,
                [this, menuName] { RunGuarded(this, menuName, [this] { UpdateCommandStates(); }); });
        for (const MenuItemDef& item : popup.items) {
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            QList<QKeySequence> keys;
            const QString label = MenuLabel(item.text, keys);
            AddCommandKeys(item.id, keys);
            QAction* action = MakeAction(item.id, label, keys);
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
    if (QAction* folder = CommandAction(ID_VIEW_FOLDER_COLUMN))
        folder->setCheckable(true);
    if (QMenu* file = m_pFileMenu)
        connect(file, &QMenu::aboutToShow, this, [this, file] {
            RunGuarded(
                this, [file] { return file->title().remove(QLatin1Char('&')); },
                [this] { UpdateRecentFileMenu(); });
        });
}

void CMainFrame::BuildToolBar()
{
    // The title names the toolbar in the framework's own toolbar menu (a right click on the bars).
    m_pToolBar = addToolBar(tr("Toolbar"));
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
    // Keys that a menu item already carries are bound there; one key bound twice would run
    // neither.
    QList<QKeySequence> bound;
    for (const auto& [id, action] : m_actions)
        bound.append(action->shortcuts());
    // The accelerator table takes its keys before the list sees them, also those whose command
    // has no handler (they then do nothing): Shift+Delete is Cut here, never a removal.
    for (const AcceleratorDef& def : Accelerators()) {
        const QKeySequence key(QString::fromLatin1(def.keys), QKeySequence::PortableText);
        if (bound.contains(key))
            continue;
        auto* action = new QAction(this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        const unsigned id = def.id;
        connect(action, &QAction::triggered, this, [this, id] { Trigger(id); });
        addAction(action);
        m_accelerators.push_back(action);
    }
}

void CMainFrame::Trigger(unsigned id)
{
    if (IsCommandEnabled(id))
        RouteCommand(id);
    else
        UpdateCommandStates();
}

bool CMainFrame::RouteCommand(unsigned id)
{
    CCmdTarget* route[] = {m_pView, this, m_pApp};
    const auto name = [this, id] {
        QString text;
        if (const auto it = m_actions.find(id); it != m_actions.end())
            text = it->second->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        if (text.endsWith(QLatin1String("...")))
            text.chop(3);
        return text;
    };
    bool handled = false;
    m_strResult.clear(); // a result lasts until the next command
    const bool finished = RunGuarded(this, name, [&] {
        for (CCmdTarget* target : route)
            if (target && target->OnCmdMsg(id)) {
                handled = true;
                return;
            }
    });
    // However the command came (menu, toolbar, context menu, a key of the list), the actions show
    // what it left possible: Undo after a Change Dates from the context menu.
    UpdateCommandStates();
    return !finished || handled; // a command ended by a failure was told, and counts as handled
}

void CMainFrame::ReportOutOfMemory(const QString& what)
{
    ::ReportOutOfMemory(this, what);
}

bool CMainFrame::IsCommandEnabled(unsigned id) const
{
    const CCmdTarget* route[] = {m_pView, this, m_pApp};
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
    if (QAction* folder = CommandAction(ID_VIEW_FOLDER_COLUMN))
        folder->setChecked(Process().ShowFolderColumn != 0);
    const int selected = m_pView ? m_pView->List().GetSelectedCount() : 0;
    m_pSelectedCount->setText(selected > 0 ? tr("%Ln selected", "", selected) : QString());
    m_pSelectedCount->setVisible(selected > 0);
    if (m_pView)
        WriteStateFile(*m_pView);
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
        QAction* action = MakeAction(id, CRecentFileList::MenuText(i, m_pRecentFiles->At(i)));
        action->setStatusTip(ResStringPrompt(ID_FILE_MRU_FILE1));
        m_pFileMenu->insertAction(m_pRecentPlaceholder, action);
        m_recentActions.push_back(action);
    }
    // The grayed placeholder stands in the menu only while there are no entries.
    m_pRecentPlaceholder->setVisible(count == 0);
    m_pRecentPlaceholder->setEnabled(false);
}

void CMainFrame::SetMessageText(const QString& text)
{
    m_strResult.clear();
    ShowPaneText(text);
}

void CMainFrame::SetResultText(const QString& text)
{
    ShowPaneText(text);
    m_strResult = text;
    // Heard also when it repeats the last one: it is the result of another command.
    m_pPane->Announce();
}

void CMainFrame::ShowPaneText(const QString& text)
{
    m_bPromptShown = false;
    if (m_pPane->text() == text)
        return;
    m_pPane->SetFullText(text);
    m_pPane->repaint();
}

QString CMainFrame::MessageText() const
{
    return m_pPane->text();
}

void CMainFrame::ShowPrompt(const QString& prompt)
{
    ShowPaneText(prompt);
    m_bPromptShown = true;
}

void CMainFrame::SetIdleMessage()
{
    const QString idle = ResString(IDS_IDLE_MESSAGE);
    SetMessageText(idle.isEmpty() ? QStringLiteral(" ") : idle);
}

void CMainFrame::ToggleToolbar()
{
    m_pToolBar->setVisible(m_pToolBar->isHidden());
    UpdateCommandStates();
}

void CMainFrame::PlaceStatusWidget(QWidget* widget)
{
    statusBar()->addPermanentWidget(widget);
}

void CMainFrame::ToggleStatusBar()
{
    statusBar()->setVisible(statusBar()->isHidden());
    UpdateCommandStates();
}

bool CMainFrame::event(QEvent* event)
{
    // Prompts of menu items and toolbar buttons go to the one pane; leaving them shows the last
    // command's result again, or the idle text. A menu title has no prompt: pointing at it leaves the
    // selected file's path alone. (The status bar's own message line would hide the pane.)
    switch (event->type()) {
    case QEvent::StatusTip: {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        // A summary lasts until the next command.
        if (!tip.isEmpty())
            ShowPrompt(tip);
        else if (m_bPromptShown && !m_strResult.isEmpty())
            ShowPaneText(m_strResult);
        else if (m_bPromptShown)
            SetIdleMessage();
        return true;
    }
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show: {
        const bool result = QMainWindow::event(event);
        ApplyRestoredFrame();
        return result;
    }
    default:
        return QMainWindow::event(event);
    }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A grayed item never becomes the menu's active one, so the menu reports no prompt for it;
    // the pane shows it all the same, as for any item under the pointer.
    // A menu that closes takes its prompt with it, whether an item was chosen or not.
    if (event->type() == QEvent::Hide && m_bPromptShown && qobject_cast<QMenu*>(watched))
        SetIdleMessage();
    if (event->type() == QEvent::MouseMove) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            const QAction* action = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (action && !action->isEnabled() && !action->isSeparator() && !action->statusTip().isEmpty())
                ShowPrompt(action->statusTip());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Stored while the window still has its final place, before anything is hidden.
    SaveWindowPlacement();
    event->accept();
    emit closed();
}

void CMainFrame::OnDropFiles(const QList<QUrl>& urls)
{
    GatherDroppedFiles(Context(), urls);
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
    event->acceptProposedAction();
    RunGuarded(
        this, [] { return QCoreApplication::translate("Gather", "Drop"); },
        [&] {
            QList<QUrl> urls = mime->hasUrls() ? mime->urls() : QList<QUrl>();
            if (urls.isEmpty() && mime->hasText())
                urls = UrlsFromText(mime->text());
            if (!urls.isEmpty())
                OnDropFiles(urls);
        });
}

QSize CMainFrame::FrameMargins() const
{
    return frameGeometry().size() - geometry().size();
}

int CMainFrame::CaptionHeight() const
{
    const int known = geometry().top() - frameGeometry().top();
    return known > 0 ? known : style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
}

bool CMainFrame::RestoreWindowPlacement(bool fit)
{
    std::optional<win::WINDOWPLACEMENT> stored = ReadWindowPlacement();
    if (!stored)
        return false;
    win::WINDOWPLACEMENT wp = *stored;
    if (fit) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->geometry().size() : QSize(800, 600);
        if (!FitNormalPosition(wp, size.width(), size.height()))
            return false;
        // The fit rules can leave the caption where no screen is (a wide window that started
        // left of the screen keeps its left); no window manager pulls it back here.
        BringCaptionOnScreen(wp, ScreenAreas(), CaptionHeight());
    } else if (wp.rcNormalRight <= wp.rcNormalLeft || wp.rcNormalBottom <= wp.rcNormalTop) {
        return false;
    }
    // The record holds the outer frame. Until the window manager has framed the window its
    // margins are unknown: the client area gets the whole rectangle now and is made smaller by
    // the margins once they are known.
    m_restoredFrame = QRect(wp.rcNormalLeft, wp.rcNormalTop, wp.rcNormalRight - wp.rcNormalLeft,
                            wp.rcNormalBottom - wp.rcNormalTop);
    move(m_restoredFrame.topLeft());
    resize(m_restoredFrame.size() - FrameMargins());
    m_normalFrame = m_restoredFrame;
    // A window stored minimized comes back as it was before it was minimized: starting as an
    // icon would look as if the program had not started.
    m_bStartMaximized =
        wp.showCmd == win::kShowMaximized || (wp.showCmd == win::kShowMinimized && (wp.flags & 2u));
    return true;
}

void CMainFrame::SaveWindowPlacement() const
{
    win::WINDOWPLACEMENT wp;
    wp.showCmd =
        isMinimized() ? win::kShowMinimized : (isMaximized() ? win::kShowMaximized : win::kShowNormal);
    if (isMinimized() && windowState().testFlag(Qt::WindowMaximized))
        wp.flags = 2; // restores to maximized
    wp.ptMinPositionX = wp.ptMinPositionY = -1;
    wp.ptMaxPositionX = wp.ptMaxPositionY = -1;
    // The outer frame; a maximized or minimized window stores the frame it had when normal.
    QRect normal = frameGeometry();
    if (OutOfNormalState(*this)) {
        normal = m_normalFrame;
        if (normal.isEmpty()) {
            normal = normalGeometry();
            normal.adjust(
                geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
        }
        if (normal.isEmpty())
            normal = frameGeometry();
    }
    wp.rcNormalLeft = normal.left();
    wp.rcNormalTop = normal.top();
    wp.rcNormalRight = normal.left() + normal.width();
    wp.rcNormalBottom = normal.top() + normal.height();
    WriteWindowPlacement(wp);
}

void CMainFrame::ApplyRestoredFrame()
{
    if (!OutOfNormalState(*this) && isVisible())
        m_normalFrame = frameGeometry();
    if (m_restoredFrame.isEmpty() || FrameMargins().isNull() || !isVisible())
        return;
    const QRect wanted = m_restoredFrame;
    m_restoredFrame = QRect();
    if (OutOfNormalState(*this))
        return;
    const QSize client = wanted.size() - FrameMargins();
    if (geometry().size() != client)
        resize(client);
    if (frameGeometry().topLeft() != wanted.topLeft())
        move(wanted.topLeft());
}

void CMainFrame::ShowFrame()
{
    if (m_bStartMaximized)
        showMaximized();
    else
        show();
    // The margins come with the window manager's frame, soon after the window is mapped; a
    // window manager that never frames it leaves the client area as it is.
    QTimer::singleShot(3000, this, [this] { m_restoredFrame = QRect(); });
}
