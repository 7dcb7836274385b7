// The layer manager window.
#include "ui/widgets/layer_manager_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"
#include "render/redraw.h"
#include "ui/program_state.h"
#include "ui/layer_manager.h"
#include "ui/widgets/main_window.h"
#include "ui/window_language.h"

namespace planorex {

namespace {

QString Text(WindowText text, bool czech) {
    return QString::fromStdString(WindowTextOf(text, czech));
}

QIcon Swatch(std::uint32_t colour) {
    QPixmap picture(14, 14);
    picture.fill(QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                        static_cast<int>((colour >> 16) & 0xFF)));
    // A frame, so that a white layer shows on a white row.
    QPainter frame(&picture);
    frame.setPen(QColor(0x80, 0x80, 0x80));
    frame.drawRect(0, 0, 13, 13);
    frame.end();
    return QIcon(picture);
}

}  // namespace

LayerManagerDialog::LayerManagerDialog(ProgramState& state, bool czech, QWidget* parent)
    : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("LayerManager"));
    setWindowTitle(Text(WindowText::LayerManagerTitle, czech));
    table_ = new QTableWidget(0, kColumns, this);
    table_->setObjectName(QStringLiteral("LayerTable"));
    table_->setHorizontalHeaderLabels(
        {Text(WindowText::LayerColumnNumber, czech), Text(WindowText::LayerColumnName, czech),
         Text(WindowText::LayerColumnColour, czech), Text(WindowText::LayerColumnLineStyle, czech),
         Text(WindowText::LayerColumnOn, czech), Text(WindowText::LayerColumnLocked, czech),
         Text(WindowText::LayerColumnEntities, czech)});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    const struct {
        Column column;
        int width;
    } widths[] = {{kNumber, 70}, {kColour, 80}, {kLineStyle, 80}, {kOn, 70}, {kLocked, 70}, {kEntities, 80}};
    for (const auto& w : widths) {
        table_->setColumnWidth(w.column, w.width);
    }
    table_->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
    shortList_ = new QCheckBox(Text(WindowText::LayerShowUsed, czech), this);
    shortList_->setObjectName(QStringLiteral("ShortList"));
    makeCurrent_ = new QPushButton(Text(WindowText::LayerMakeCurrent, czech), this);
    makeCurrent_->setObjectName(QStringLiteral("MakeCurrent"));
    auto* close = new QPushButton(Text(WindowText::LayerClose, czech), this);
    close->setObjectName(QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(shortList_);
    buttons->addStretch(1);
    buttons->addWidget(makeCurrent_);
    buttons->addWidget(close);
    auto* column = new QVBoxLayout(this);
    column->addWidget(table_, 1);
    column->addLayout(buttons);
    resize(720, 520);

    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(makeCurrent_, &QPushButton::clicked, this, &LayerManagerDialog::MakeSelectedCurrent);
    connect(shortList_, &QCheckBox::toggled, this, &LayerManagerDialog::Fill);
    connect(table_, &QTableWidget::cellChanged, this, &LayerManagerDialog::CellChanged);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == kNumber || column == kEntities) {
            table_->selectRow(row);
            MakeSelectedCurrent();
        }
    });
    Fill();
}

int LayerManagerDialog::LayerOfRow(int row) const {
    const QTableWidgetItem* item = table_->item(row, kNumber);
    return item == nullptr ? -1 : item->data(Qt::UserRole).toInt();
}

int LayerManagerDialog::RowOfLayer(int layer) const {
    for (int row = 0; row < table_->rowCount(); ++row) {
        if (LayerOfRow(row) == layer) {
            return row;
        }
    }
    return -1;
}

void LayerManagerDialog::Fill() {
    filling_ = true;
    const std::vector<LayerRow> rows = LayerRows(state_);
    LayerRow fresh;
    fresh.colour = rows[1].colour;
    std::vector<int> listed;
    for (const LayerRow& row : rows) {
        fresh.layer = row.layer;
        if (!shortList_->isChecked() || LayerInShortList(row, fresh)) {
            listed.push_back(row.layer);
        }
    }
    table_->clearContents();
    table_->setRowCount(static_cast<int>(listed.size()));
    for (int row = 0; row < static_cast<int>(listed.size()); ++row) {
        FillRow(row, listed[static_cast<std::size_t>(row)]);
    }
    const int current = RowOfLayer(state_.values.Integer(kCurrentLayer));
    if (current >= 0) {
        table_->selectRow(current);
        table_->scrollToItem(table_->item(current, kNumber));
    }
    filling_ = false;
}

void LayerManagerDialog::FillRow(int row, int layer) {
    const bool wasFilling = filling_;
    filling_ = true;
    const LayerRow data = LayerRowOf(state_, layer);
    auto* number = new QTableWidgetItem(QString::number(layer));
    number->setData(Qt::UserRole, layer);
    number->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    QFont font = number->font();
    font.setBold(data.current);
    number->setFont(font);
    number->setIcon(Swatch(state_.values.ColourValue(data.colour)));
    table_->setItem(row, kNumber, number);
    auto* name = new QTableWidgetItem(ToQString(data.name));
    name->setFont(font);
    table_->setItem(row, kName, name);
    auto spin = [this, row, layer](int column, int lo, int hi, int value) {
        auto* box = new QSpinBox(table_);
        box->setRange(lo, hi);
        box->setValue(value);
        box->setFrame(false);
        connect(box, &QSpinBox::valueChanged, this, [this, row, layer, column](int v) {
            const bool redraw =
                column == kColour ? SetLayerColour(state_, layer, v) : SetLayerLineStyle(state_, layer, v);
            redrawNeeded_ = redrawNeeded_ || redraw;
            if (column == kColour) {
                table_->item(row, kNumber)->setIcon(Swatch(state_.values.ColourValue(v)));
            }
        });
        table_->setCellWidget(row, column, box);
    };
    spin(kColour, 1, 255, data.colour);
    spin(kLineStyle, 1, 6, data.lineStyle);
    auto check = [this, row](int column, bool on) {
        auto* item = new QTableWidgetItem();
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        table_->setItem(row, column, item);
    };
    check(kOn, data.on);
    check(kLocked, data.locked);
    auto* entities = new QTableWidgetItem(QString::number(data.entities));
    entities->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    entities->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table_->setItem(row, kEntities, entities);
    filling_ = wasFilling;
}

void LayerManagerDialog::CellChanged(int row, int column) {
    if (filling_) {
        return;
    }
    const int layer = LayerOfRow(row);
    QTableWidgetItem* item = table_->item(row, column);
    if (layer < 0 || item == nullptr) {
        return;
    }
    bool redraw = false;
    switch (column) {
        case kName:
            SetLayerName(state_, layer, FromQString(item->text()));
            break;
        case kOn:
            redraw = SetLayerOn(state_, layer, item->checkState() == Qt::Checked);
            break;
        case kLocked:
            SetLayerLocked(state_, layer, item->checkState() == Qt::Checked);
            break;
        default:
            break;
    }
    redrawNeeded_ = redrawNeeded_ || redraw;
}

void LayerManagerDialog::MakeSelectedCurrent() {
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    const int old = RowOfLayer(state_.values.Integer(kCurrentLayer));
    const int row = selected.front()->row();
    MakeLayerCurrent(state_, LayerOfRow(row));
    if (old >= 0) {
        FillRow(old, LayerOfRow(old));
    }
    FillRow(row, LayerOfRow(row));
    table_->selectRow(row);
}

bool TForm1::ShowLayerManager() {
    const bool startupDone = state_.startupDone;
    state_.startupDone = false;
    ShowPointer();
    LayerManagerDialog dialog(state_, CzechLocale(), this);
    dialog.exec();
    state_.startupDone = startupDone;
    if (dialog.RedrawNeeded()) {
        Redraw(state_);
    }
    RefreshTopPanel();
    return true;
}

}  // namespace planorex
