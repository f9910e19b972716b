/*
 * Rethrows a captured routine error to recover its type, then logs it with wording for
 * cancellation, standard exceptions or anything else.
 */
#include "engine/async/Task.h"

#include <string>

#include "engine/async/Cancellation.h"
#include "engine/log/Log.h"

namespace Engine::Async {

void ReportRoutineError(std::exception_ptr error) {
    // Cancellation is caught first because its type also derives from std::exception.
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledError& e) {
        Log::Error(std::string("routine cancelled: OperationCanceledError: ") + e.what());
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed: unknown error");
    }
}

}  // namespace Engine::Async
