/// Listening for spoken phrases.
#pragma once

#include "platform/task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class SpeechRecognitionConfidence
{
    High,
    Medium,
    Low,
    Rejected
};

struct SpeechResult
{
    std::string text; ///< The phrase exactly as it was given to Listen; the first one if several sound alike.
    SpeechRecognitionConfidence confidence;
    std::vector<std::string> alike; ///< Every phrase given to Listen that sounds like it, in their order: text first.
};

/// The words of a phrase as a recogniser takes them: in lower case, without the blanks and punctuation around them.
/// An apostrophe counts only inside a word. Phrases of the same words sound alike.
std::vector<std::string> SpokenWords(const std::string& phrase);

/// Both are called on the UI thread, and never after the recogniser has been destroyed.
struct SpeechHandlers
{
    std::function<void(const SpeechResult&)> onResult;
    std::function<void(const std::string& reason)> onDeaf; ///< Listening has ended: the microphone is gone, say.
};

/// Listens for as long as it lives.
class SpeechRecognizer
{
public:
    virtual ~SpeechRecognizer() = default;
};

class Speech
{
public:
    virtual ~Speech() = default;

    /// Fails with the reason when there is no microphone or a phrase cannot be listened for.
    virtual Task<std::unique_ptr<SpeechRecognizer>> Listen(std::vector<std::string> phrases,
                                                           SpeechHandlers handlers) = 0;
};

} // namespace platform
