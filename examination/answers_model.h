#pragma once
// A list-box model over the answer lines of an AnswerList. Every list box that
// shows the answers has a model of its own over the same list, so all of them
// show the same lines at any moment.
#include <QAbstractListModel>

class AnswerList;

class AnswersModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit AnswersModel(AnswerList& answers, QObject* parent = nullptr);
    ~AnswersModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void linesAppended();
    void linesReplaced();

    AnswerList& answers_;
    int listener_;
    // The rows the views know of; the list itself has already changed when
    // its listeners are told.
    int rows_ = 0;
};
