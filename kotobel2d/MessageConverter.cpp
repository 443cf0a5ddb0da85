/*
 * Converts a client's message into a buffer of fixed size and turns a conversion error into an
 * intake refusal.
 */
#include "MessageConverter.h"

#include "MessageText.h"

IntakeResult ConvertClientMessage(const std::string& utf8, std::string& sjis)
{
    char text[MESSAGE_TEXT_SIZE] = {};
    MessageTextResult result = ConvertMessageText(utf8, TextConversion::HalfWidth, text);
    if (!result.Ok())
        return IntakeResult::Refused(result.error == MessageTextError::TooLong ? IntakeStatus::TextTooLong
                                                                               : IntakeStatus::InvalidText,
                                     DescribeMessageTextError(result));
    sjis = text;
    // A conversion can succeed and still leave no text, so emptiness is tested on the result. When
    // the conversion itself fails, sjis keeps its old content.
    if (sjis.empty())
        return IntakeResult::Refused(IntakeStatus::InvalidText, "the message is empty");
    return {};
}
