/*
 * Keeps a notebook's pages in a vector that runs parallel to the widgets of its QStackedWidget.
 * NotebookPages is the TStrings behind Pages(). Inserting a name makes a TPage and puts its widget
 * into the stack at the same index. The stack's current index is the page shown. TPage::Visible
 * asks the notebook whether that page is itself.
 */
#include "platform/vcl/Notebook.h"

#include "platform/vcl/QtBridge.h"

#include <QStackedWidget>

#include <vector>

namespace {

QStackedWidget* StackOf(const TNotebook& notebook) {
    return static_cast<QStackedWidget*>(notebook.Widget());
}

class NotebookPages : public TStrings {
  public:
    explicit NotebookPages(TNotebook& notebook) : notebook_(notebook) {}

    int Count() const override { return int(pages_.size()); }
    std::string Strings(int index) const override {
        // at() throws std::out_of_range for an index outside the pages, rather than reading past
        // the vector.
        return pages_.at(std::size_t(index))->Caption();
    }
    TPage* Page(int index) const { return pages_.at(std::size_t(index)); }

    void Insert(int index, const std::string& name) override {
        auto* page = new TPage(&notebook_);
        page->SetCaption(name);
        // The vector and the stack take the page at the same index, so a stack index is also a
        // page index.
        pages_.insert(pages_.begin() + index, page);
        StackOf(notebook_)->insertWidget(index, page->Widget());
    }

    void Delete(int index) override {
        TPage* page = pages_.at(std::size_t(index));
        pages_.erase(pages_.begin() + index);
        delete page;
    }

    void Clear() override {
        // Deletes from the end, so no remaining page has to shift down.
        while (!pages_.empty())
            Delete(Count() - 1);
    }

  private:
    TNotebook& notebook_;
    std::vector<TPage*> pages_;
};

} // namespace

TPage::TPage(TNotebook* notebook) : TWinControl(notebook), notebook_(notebook) {
    SetParent(notebook);
    SetWidget(new QWidget);
}

bool TPage::Visible() const {
    const int index = notebook_->PageIndex();
    // currentIndex() is -1 while the stack holds no widgets, so no page is visible then.
    return index >= 0 && notebook_->Page(index) == this;
}

TNotebook::TNotebook(TComponent* AOwner) : TWinControl(AOwner) {
    SetWidget(new QStackedWidget);
    pages_ = std::make_unique<NotebookPages>(*this);
}

TNotebook::~TNotebook() {
    // The pages are deleted here, last first, while the notebook they point back to is still
    // whole.
    pages_->Clear();
}

TPage* TNotebook::Page(int index) const {
    // The cast holds because the constructor always sets pages_ to a NotebookPages.
    return static_cast<NotebookPages&>(*pages_).Page(index);
}

int TNotebook::PageIndex() const {
    return StackOf(*this)->currentIndex();
}

void TNotebook::SetPageIndex(int index) {
    if (index >= 0 && index < pages_->Count())
        StackOf(*this)->setCurrentIndex(index);
}
