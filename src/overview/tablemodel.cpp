#include "overview/tablemodel.h"

#include "overview/pdfreport.h"
#include "shell/topics.h"

#include <QBrush>
#include <QFont>

#include <cmath>

namespace m6::overview {

void ClassTableModel::setTable(const ClassTable& t) {
    beginResetModel();
    t_ = t;
    endResetModel();
}

QString ClassTableModel::learner(int row) const {
    return row >= 0 && row < t_.rows.size() ? t_.rows.at(row).learner : QString();
}

int ClassTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(t_.rows.size()) + 1;
}

int ClassTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1 + topic_span() + static_cast<int>(t_.extra.size());
}

namespace {
QString detail(int drills, std::optional<double> latest, std::optional<double> best) {
    if (drills == 0)
        return QStringLiteral("まだ学習していません");
    auto pts = [](std::optional<double> v) {
        return v ? QString::number(*v, 'f', (*v == std::floor(*v)) ? 0 : 1) + QStringLiteral("点")
                 : QStringLiteral("-");
    };
    return QStringLiteral("最新 %1・最高 %2・%3回").arg(pts(latest), pts(best)).arg(drills);
}
} // namespace

QVariant ClassTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int r = index.row();
    const int c = index.column();
    const bool mean = isMeanRow(r);
    const int topic = c >= 1 && c <= topic_span() ? c : 0;
    const int extra = c - 1 - topic_span();
    std::optional<double> latest;
    std::optional<double> best;
    int drills = 0;
    if (topic > 0) {
        if (mean) {
            const MeanCell& m = t_.meanOf(topic);
            latest = m.latest;
            best = m.best;
            drills = m.drills;
        } else {
            const Cell& cell = t_.rows.at(r).cell(topic);
            latest = cell.latest ? std::optional<double>(*cell.latest) : std::nullopt;
            best = cell.best ? std::optional<double>(*cell.best) : std::nullopt;
            drills = cell.drills;
        }
    }
    switch (role) {
    case Qt::DisplayRole:
        if (c == 0)
            return mean ? kMeanRow : t_.rows.at(r).learner;
        if (topic > 0) {
            QString text =
                mean ? mean_text(t_.meanOf(topic)) : cell_text(t_.rows.at(r).cell(topic));
            return text.replace(QLatin1Char(' '), QLatin1Char('\n'));
        }
        return mean ? QString() : t_.extra.at(extra).text(t_.rows.at(r).learner);
    case Qt::ToolTipRole:
        if (topic > 0)
            return topic_title(topic) + QLatin1Char('\n') + detail(drills, latest, best);
        return {};
    case Qt::BackgroundRole:
        if (topic > 0)
            return QBrush(band_colour(band(latest)));
        return mean ? QBrush(QColor(235, 235, 235)) : QVariant();
    case Qt::ForegroundRole:
        return topic > 0 ? QBrush(Qt::black) : QVariant();
    case Qt::TextAlignmentRole:
        return c == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    case Qt::FontRole:
        if (mean) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case SortRole:
        if (c == 0)
            return mean ? QString() : t_.rows.at(r).learner;
        if (topic > 0)
            return latest ? *latest : -1.0;
        if (mean)
            return QString();
        {
            // A count ("12回", "3問") sorts as its number, an empty cell first.
            const QString text = t_.extra.at(extra).text(t_.rows.at(r).learner);
            qsizetype digits = 0;
            while (digits < text.size() && text.at(digits).isDigit() &&
                   text.at(digits).unicode() < 128)
                ++digits;
            if (text.isEmpty() || (digits > 0 && digits + 1 == text.size()))
                return text.isEmpty() ? -1.0 : text.left(digits).toDouble();
            return text;
        }
    default:
        return {};
    }
}

QVariant ClassTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole) {
        if (section == 0)
            return QStringLiteral("学習者");
        if (section <= topic_span())
            return QString::number(section) + QLatin1Char('\n') +
                   topic_short_titles().at(section - 1);
        return t_.extra.value(section - 1 - topic_span()).title;
    }
    if (role == Qt::ToolTipRole && section >= 1 && section <= topic_span())
        return topic_title(section) +
               QStringLiteral("\n各欄: 最新の得点/最高の得点、回数（クリックでならべかえ）");
    return {};
}

bool ClassTableSort::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const auto* m = static_cast<const ClassTableModel*>(sourceModel());
    // Descending order asks lessThan(right, left): the class's row is made
    // to come out last either way.
    if (m->isMeanRow(left.row()))
        return sortOrder() == Qt::DescendingOrder;
    if (m->isMeanRow(right.row()))
        return sortOrder() == Qt::AscendingOrder;
    const QVariant a = left.data(ClassTableModel::SortRole);
    const QVariant b = right.data(ClassTableModel::SortRole);
    if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double)
        return a.toDouble() < b.toDouble();
    return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
}

} // namespace m6::overview
