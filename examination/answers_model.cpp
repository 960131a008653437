/*
 * Mirrors an AnswerList as a flat list model. Listener callbacks from the list become row
 * insertions or a full reset, and rows_ tracks what the views have been told.
 */
#include "examination/answers_model.h"

#include "examination/examination_record.h"
#include "runtime/cp1250.h"

AnswersModel::AnswersModel(AnswerList& answers, QObject* parent)
    : QAbstractListModel(parent),
      answers_(answers),
      listener_(answers.addListener({[this] { linesAppended(); }, [this] { linesReplaced(); }})),
      rows_(static_cast<int>(answers.size()))
{
}

AnswersModel::~AnswersModel()
{
    // The listener's callbacks capture this, so they must be removed before the model goes.
    answers_.removeListener(listener_);
}

int AnswersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

QVariant AnswersModel::data(const QModelIndex& index, int role) const
{
    const auto row = static_cast<std::size_t>(index.row());
    if (role != Qt::DisplayRole || !index.isValid() || row >= answers_.size())
        return {};
    return FromCp1250(answers_.lines()[row]);
}

void AnswersModel::linesAppended()
{
    const int size = static_cast<int>(answers_.size());
    // The new rows run from the old count to the new end: with 3 known rows and 5 lines, rows 3 to
    // 4 are inserted.
    beginInsertRows(QModelIndex(), rows_, size - 1);
    rows_ = size;
    endInsertRows();
}

void AnswersModel::linesReplaced()
{
    beginResetModel();
    rows_ = static_cast<int>(answers_.size());
    endResetModel();
}
