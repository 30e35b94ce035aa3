#pragma once
// TStrings: a list of lines that a control shows (memo lines, tabs, notebook
// pages). Each control keeps the lines in its own way.

#include "platform/vcl/Component.h"

#include <string>
#include <vector>

class TStrings : public TObject {
  public:
    virtual int Count() const = 0;
    virtual std::string Strings(int index) const = 0;
    virtual void Insert(int index, const std::string& line) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    std::string operator[](int index) const { return Strings(index); }
    // Appends a line; returns its index.
    int Add(const std::string& line);
    void Put(int index, const std::string& line);
    int IndexOf(const std::string& line) const;
    std::vector<std::string> ToVector() const;
    void Assign(const TStrings& source) { SetLines(source.ToVector()); }
    // Every line followed by CR LF.
    std::string Text() const;
    // Splits at CR LF, a lone CR or a lone LF; a final break adds no line.
    void SetText(const std::string& text);

  protected:
    // Replaces all lines at once; a control may do that in one step.
    virtual void SetLines(const std::vector<std::string>& lines);
};

// Splits a text into lines as TStrings::SetText does.
std::vector<std::string> SplitLines(const std::string& text);
