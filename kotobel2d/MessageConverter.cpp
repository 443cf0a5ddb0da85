/*
 * Converts through a fixed buffer of MESSAGE_TEXT_SIZE and sets sjis only on success, error only
 * on failure; too long a text is told apart from other errors.
 */
#include "MessageConverter.h"

#include "MessageText.h"

MessageConversion ConvertClientMessage(const std::string& utf8, std::string& sjis, std::string& error)
{
    char text[MESSAGE_TEXT_SIZE] = {};
    MessageTextResult result = ConvertMessageText(utf8, TextConversion::HalfWidth, text);
    if (result.Ok()) {
        sjis = text;
        return MessageConversion::Ok;
    }
    error = DescribeMessageTextError(result);
    return result.error == MessageTextError::TooLong ? MessageConversion::TooLong : MessageConversion::Invalid;
}
