#include "Main.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>

#include "Layout.h"
#include "PositionFile.h"
#include "ProfileFile.h"
#include "Widgets.h"

namespace medcalc {

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// A right-aligned label sized to its text keeps its right edge: a text
// wider than the designed box grows to the left.
QRect RightAlignedLabelGeometry(const TControlRow& row, const QFont& font) {
    const int textWidth = QFontMetrics(font).horizontalAdvance(Text(row.caption));
    const int width = std::max(row.width, textWidth);
    return {row.left + row.width - width, row.top, width, row.height};
}

}  // namespace

TVesmiraDlg::TVesmiraDlg(TPlatform& platform, QWidget* parent) : QMainWindow(parent), FPlatform(platform) {
    setObjectName(QStringLiteral("VesmiraDlg"));
    setWindowTitle(Text(kWindowTitle));
    setFont(RoleFont(TFontRole::Window));
    BuildActions();
    BuildControls();
    BuildMenu();
    BindFields();
    SetTabOrder();
    setFixedSize(kClientWidth, kClientHeight + MainMenu->sizeHint().height());

    connect(mi_Exit, &QAction::triggered, this, &TVesmiraDlg::mi_ExitClick);
    WireHandlers();
#if QT_CONFIG(sessionmanager)
    // Logging out ends the program without closing the window first.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this] { Guarded([this] { SaveWindowPosition(); }); });
#endif

    PageControl->setCurrentIndex(0);
    IBMHeight->setFocus();
}

void TVesmiraDlg::BuildActions() {
    auto* actions = new QObject(this);
    actions->setObjectName(QStringLiteral("Actions"));
    for (const TActionRow& row : ActionRows()) {
        auto* action = new QAction(Text(row.caption), actions);
        action->setObjectName(Text(row.name));
        action->setShortcut(QKeySequence(row.shortcut));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
}

void TVesmiraDlg::BuildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    QHash<QString, QWidget*> containers;
    for (const TControlRow& row : ControlRows()) {
        const QString name = Text(row.name);
        const QString caption = Text(row.caption);
        QWidget* parent = *row.parent ? containers.value(Text(row.parent)) : client;
        const QFont font = RoleFont(row.font);
        QWidget* widget = nullptr;
        switch (row.kind) {
        case TKind::Label: {
            auto* label = new QLabel(caption, parent);
            label->setFont(font);
            label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            label->setGeometry(RightAlignedLabelGeometry(row, font));
            widget = label;
            break;
        }
        case TKind::NoteLabel: {
            auto* label = new QLabel(caption, parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            TTabSheet::SetBottomAligned(*label);
            widget = label;
            break;
        }
        case TKind::LinkLabel: {
            auto* label = new TClickLabel(Text(kWebSiteAddress) + u' ', parent);
            label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
            label->setPalette(palette);
            label->setAutoFillBackground(true);
            label->setCursor(Qt::PointingHandCursor);
            widget = label;
            break;
        }
        case TKind::EntryBox:
        case TKind::ResultBox: {
            auto* box = new QLineEdit(parent);
            if (row.kind == TKind::EntryBox) {
                box->setMaxLength(row.maxLength);
            } else {
                box->setReadOnly(true);
                box->setFocusPolicy(Qt::ClickFocus);
            }
            widget = box;
            break;
        }
        case TKind::DropDownList: {
            auto* list = new QComboBox(parent);
            list->addItems(caption.split(u'\n'));
            list->setCurrentIndex(0);
            widget = list;
            break;
        }
        case TKind::CheckBox: widget = new QCheckBox(caption, parent); break;
        case TKind::GroupBox: widget = new QGroupBox(caption, parent); break;
        case TKind::Bevel: widget = new TBevel(parent); break;
        case TKind::PageControl: {
            auto* pages = new QTabWidget(parent);
            pages->setUsesScrollButtons(false);
            pages->setElideMode(Qt::ElideNone);
            widget = pages;
            break;
        }
        case TKind::Page: {
            auto* page = new TTabSheet;
            if (*row.link) page->setToolTip(Text(row.link));
            static_cast<QTabWidget*>(parent)->addTab(page, caption);
            widget = page;
            break;
        }
        case TKind::Panel: {
            auto* panel = new QFrame(parent);
            panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
            widget = panel;
            break;
        }
        case TKind::SpeedButton: {
            auto* button = new QToolButton(parent);
            button->setFocusPolicy(Qt::NoFocus);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button->setDefaultAction(findChild<QAction*>(Text(row.link)));
            widget = button;
            break;
        }
        }
        widget->setObjectName(name);
        if (row.kind != TKind::Page && row.kind != TKind::Bevel) widget->setFont(font);
        if (row.kind != TKind::Page && row.kind != TKind::Label) {
            widget->setGeometry(row.left, row.top, row.width, row.height);
        }
        containers.insert(name, widget);

        // A box is announced by its label's caption and reached with the
        // label's accelerator.
        if ((row.kind == TKind::EntryBox || row.kind == TKind::ResultBox || row.kind == TKind::DropDownList) &&
            *row.link) {
            auto* label = qobject_cast<QLabel*>(containers.value(Text(row.link)));
            label->setBuddy(widget);
            widget->setAccessibleName(AccessibleCaption(label->text()));
        }
    }
    for (const TToolTipRow& row : ToolTipRows()) containers.value(Text(row.name))->setToolTip(Text(row.text));
}

void TVesmiraDlg::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    QHash<QString, QMenu*> menus;
    for (const TMenuRow& row : MenuRows()) {
        const QString caption = Text(row.caption);
        if (!*row.parent) {
            QMenu* menu = bar->addMenu(caption);
            menu->setObjectName(Text(row.name));
            menus.insert(Text(row.name), menu);
            continue;
        }
        QMenu* menu = menus.value(Text(row.parent));
        QAction* item = caption == u"-" ? menu->addSeparator() : menu->addAction(caption);
        item->setObjectName(Text(row.name));
    }
}

void TVesmiraDlg::BindFields() {
    auto bind = [this](auto*& field, const char* name) {
        using TField = std::remove_reference_t<decltype(*field)>;
        field = findChild<TField*>(Text(name));
        Q_ASSERT_X(field, "TVesmiraDlg::BindFields", name);
    };
#define MEDCALC_BIND(field) bind(field, #field)
    MEDCALC_BIND(PageControl);
    MEDCALC_BIND(TabSheet1);
    MEDCALC_BIND(TabSheet2);
    MEDCALC_BIND(Label1);
    MEDCALC_BIND(Label2);
    MEDCALC_BIND(IBMHeight);
    MEDCALC_BIND(IBMWeight);
    MEDCALC_BIND(Label3);
    MEDCALC_BIND(IBMResult);
    MEDCALC_BIND(Bevel1);
    MEDCALC_BIND(Label4);
    MEDCALC_BIND(IBM);
    MEDCALC_BIND(Label5);
    MEDCALC_BIND(NormalWeight);
    MEDCALC_BIND(MainMenu);
    MEDCALC_BIND(FileMenu);
    MEDCALC_BIND(mi_Exit);
    MEDCALC_BIND(Label6);
    MEDCALC_BIND(Eosinophil);
    MEDCALC_BIND(Label7);
    MEDCALC_BIND(StabNeutrophil);
    MEDCALC_BIND(Bevel2);
    MEDCALC_BIND(Label8);
    MEDCALC_BIND(SegLeukocyte);
    MEDCALC_BIND(Label9);
    MEDCALC_BIND(Neutrophil);
    MEDCALC_BIND(Label10);
    MEDCALC_BIND(Neutr_a);
    MEDCALC_BIND(Label11);
    MEDCALC_BIND(Leucocyte);
    MEDCALC_BIND(TabSheet3);
    MEDCALC_BIND(Label12);
    MEDCALC_BIND(Insulin);
    MEDCALC_BIND(Label13);
    MEDCALC_BIND(Glucose);
    MEDCALC_BIND(Bevel3);
    MEDCALC_BIND(Label14);
    MEDCALC_BIND(HOMAIndex);
    MEDCALC_BIND(Label15);
    MEDCALC_BIND(HelpMenu);
    MEDCALC_BIND(mi_About);
    MEDCALC_BIND(mi_Help);
    MEDCALC_BIND(HS0);
    MEDCALC_BIND(Panel1);
    MEDCALC_BIND(btClearAll);
    MEDCALC_BIND(btClearForm);
    MEDCALC_BIND(Actions);
    MEDCALC_BIND(acClearAll);
    MEDCALC_BIND(acClearForm);
    MEDCALC_BIND(Label16);
    MEDCALC_BIND(TabSheet4);
    MEDCALC_BIND(Label17);
    MEDCALC_BIND(PT_Patient);
    MEDCALC_BIND(Label18);
    MEDCALC_BIND(PT_Norm);
    MEDCALC_BIND(Bevel4);
    MEDCALC_BIND(Label19);
    MEDCALC_BIND(Index_Medrei);
    MEDCALC_BIND(Label20);
    MEDCALC_BIND(Label21);
    MEDCALC_BIND(Bilirubin);
    MEDCALC_BIND(TabSheet6);
    MEDCALC_BIND(Label22);
    MEDCALC_BIND(MeldCreatinine);
    MEDCALC_BIND(Label23);
    MEDCALC_BIND(MeldBilirubin);
    MEDCALC_BIND(Label24);
    MEDCALC_BIND(MeldINR);
    MEDCALC_BIND(Bevel6);
    MEDCALC_BIND(Label25);
    MEDCALC_BIND(MeldIndex);
    MEDCALC_BIND(Label26);
    MEDCALC_BIND(MeldInfo);
    MEDCALC_BIND(AlcoholFactor);
    MEDCALC_BIND(TabSheet5);
    MEDCALC_BIND(Label27);
    MEDCALC_BIND(ctpBilirubin);
    MEDCALC_BIND(Label28);
    MEDCALC_BIND(ctpSerumAlbumin);
    MEDCALC_BIND(Label29);
    MEDCALC_BIND(ctpPTime);
    MEDCALC_BIND(Label30);
    MEDCALC_BIND(ctpAscites);
    MEDCALC_BIND(Label31);
    MEDCALC_BIND(ctpHepaticEncephalopathy);
    MEDCALC_BIND(ctpInterpretation);
    MEDCALC_BIND(Label32);
    MEDCALC_BIND(ctpPoints);
    MEDCALC_BIND(Label33);
    MEDCALC_BIND(ctpClass);
    MEDCALC_BIND(Label34);
    MEDCALC_BIND(ctpOneYearSurvival);
    MEDCALC_BIND(Label35);
    MEDCALC_BIND(ctpTwoYearSurvival);
#undef MEDCALC_BIND
}

// One focus chain through the window: the tab strip, then each page's
// controls by their tab order (a container's children in its place), then
// the panel (whose buttons never take the focus). Qt skips the controls of
// hidden pages and those that take no focus from Tab.
void TVesmiraDlg::SetTabOrder() {
    QHash<QString, QList<const TControlRow*>> byParent;
    for (const TControlRow& row : ControlRows()) {
        if (row.tabOrder != kNoTabStop) byParent[Text(row.parent)].append(&row);
    }
    for (auto& rows : byParent) {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const TControlRow* a, const TControlRow* b) { return a->tabOrder < b->tabOrder; });
    }
    QList<QWidget*> chain;
    auto visit = [&](auto& self, const QString& parent) -> void {
        for (const TControlRow* row : byParent.value(parent)) {
            auto* widget = findChild<QWidget*>(Text(row->name));
            chain.append(widget);
            self(self, Text(row->name));
        }
    };
    visit(visit, QString());
    for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

QString TVesmiraDlg::IniFileName() const {
    const QString executable = FPlatform.ExecutablePath();
    const QString folder = QFileInfo(executable).absolutePath();
    return PositionFilePath(executable, FPlatform.FolderWritable(folder), FPlatform.UserConfigFolder());
}

void TVesmiraDlg::LoadWindowPosition() {
    const QString path = IniFileName();
    if (FPlatform.FileExists(path)) {
        const int left = ReadProfileInteger(path, kPositionSection, kLeftKey, kDefaultPosition);
        const int top = ReadProfileInteger(path, kPositionSection, kTopKey, kDefaultPosition);
        move(left, top);
    }
    FPlatform.FitOnNearestMonitor(*this);
}

bool TVesmiraDlg::SaveWindowPosition() {
    const QString path = IniFileName();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return WriteProfileIntegers(path, kPositionSection, {{kLeftKey, x()}, {kTopKey, y()}});
}

void TVesmiraDlg::mi_ExitClick() {
    Guarded([this] { close(); });
}

void TVesmiraDlg::FormShow() { LoadWindowPosition(); }

void TVesmiraDlg::FormCloseQuery(bool& canClose) {
    canClose = true;
    try {
        SaveWindowPosition();  // a position that cannot be saved is not worth a message
    } catch (...) {
    }
}

void TVesmiraDlg::showEvent(QShowEvent* event) {
    if (!event->spontaneous() && !FShown) {
        FShown = true;
        Guarded([this] { FormShow(); });
    }
    QMainWindow::showEvent(event);
}

void TVesmiraDlg::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    Guarded([&] { FormCloseQuery(canClose); });
    event->setAccepted(canClose);
}

}  // namespace medcalc
