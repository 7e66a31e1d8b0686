/*
 * Builds and renders message values: a message is a list of parts, and each part is either a table
 * row with its own argument messages or a plain value, plus the separator placed before it. Then
 * joins messages by moving parts over. English renders the parts in order and fills each row's
 * placeholders through FillPlaceholders with its arguments' English. Equality compares rows by
 * address, so two rows with equal text still differ.
 */
#include "base/Message.h"

TMessage::TMessage(const TTextSource& source, std::vector<TMessage> args)
{
    TPart part;
    part.Source = &source;
    part.Args = std::move(args);
    parts_.push_back(std::move(part));
}

TMessage TMessage::Value(std::string text)
{
    TMessage message;
    TPart part;
    part.Value = std::move(text);
    message.parts_.push_back(std::move(part));
    return message;
}

TMessage& TMessage::Then(TMessage next, std::string separator)
{
    bool first = true;
    for (TPart& part : next.parts_) {
        // Only the first appended part takes the separator, and only when this message already has
        // parts, so appending to an empty message adds no leading separator; the later parts keep
        // the separators they had.
        if (first && !parts_.empty())
            part.Separator = separator;
        first = false;
        parts_.push_back(std::move(part));
    }
    return *this;
}

std::string TMessage::Key() const
{
    if (parts_.empty())
        return {};
    return parts_.front().Source ? parts_.front().Source->Key : "text";
}

std::string TMessage::English() const
{
    std::string text;
    for (const TPart& part : parts_) {
        text += part.Separator;
        if (!part.Source) {
            text += part.Value;
            continue;
        }
        std::vector<std::string> args;
        for (const TMessage& arg : part.Args)
            args.push_back(arg.English());
        text += FillPlaceholders(part.Source->English, args);
    }
    return text;
}

bool TMessage::operator==(const TMessage& other) const
{
    if (parts_.size() != other.parts_.size())
        return false;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const TPart& a = parts_[i];
        const TPart& b = other.parts_[i];
        // Comparing Args compares vectors of TMessage, which recurses through this operator.
        if (a.Source != b.Source || a.Value != b.Value || a.Separator != b.Separator || a.Args != b.Args)
            return false;
    }
    return true;
}

std::string FillPlaceholders(const std::string& text, const std::vector<std::string>& args)
{
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only one digit is read, so "%10" is %1 followed by a literal 0; a trailing '%' or a '%'
        // before a non-digit is copied as is. Example: "Cannot write file \"%1\". %2" with
        // {"a.txt", "Disk full"} gives "Cannot write file \"a.txt\". Disk full".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < args.size()) {
                filled += args[index];
                ++i;
                continue;
            }
        }
        filled += text[i];
    }
    return filled;
}
