// A text for the user as a value: which text it is (a row of one layer's
// table, named by that layer's enum) and the values that go into its %1,
// %2, ...; further sentences may follow it. The layers below the views
// never make words of their own: the support log and the command line's
// JSON take the English made from the table, the views translate the same
// value under the table's context (see driver/MessageText.h).
#pragma once

#include <string>
#include <vector>

// A row of a layer's table: the translation context, a stable identifier
// (for scripts: "restarting-router") and the English source text.
struct TTextSource {
    const char* Context;
    const char* Key;
    const char* English;
};

class TMessage {
public:
    // No message.
    TMessage() = default;
    // The text of source, with args for its %1, %2, ...
    explicit TMessage(const TTextSource& source, std::vector<TMessage> args = {});
    // A value shown as it is in every language: a file name, a number, the
    // router's own words, a system's error text.
    static TMessage Value(std::string text);

    // Another sentence after this one, after separator.
    TMessage& Then(TMessage next, std::string separator = " ");

    bool IsNull() const { return parts_.empty(); }
    // The first sentence's row (null for a value or no message).
    const TTextSource* Source() const { return parts_.empty() ? nullptr : parts_.front().Source; }
    // Whether the first sentence is source's row.
    bool Is(const TTextSource& source) const { return Source() == &source; }
    // The first sentence's stable identifier; "text" for a value.
    std::string Key() const;
    // The message in English, values in place.
    std::string English() const;

    // One sentence: a row with its values, or a value of its own; the
    // separator goes before it (empty for the first).
    struct TPart {
        const TTextSource* Source = nullptr;
        std::vector<TMessage> Args;
        std::string Value;
        std::string Separator;
    };
    const std::vector<TPart>& Parts() const { return parts_; }

    bool operator==(const TMessage& other) const;
    bool operator!=(const TMessage& other) const { return !(*this == other); }

private:
    std::vector<TPart> parts_;
};

// Puts args into text's %1..%9 in one pass, so a value holding "%2" stays as
// it is. A placeholder without a value stays too.
std::string FillPlaceholders(const std::string& text, const std::vector<std::string>& args);
