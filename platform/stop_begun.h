// Whether the station's stop has begun: a stop signal arrived, or the main
// window's unload is leaving the event loop. From then on Qt ends every event
// loop and returns from each new one at once, so a box shown now would end
// without the keeper's answer: the station's boxes show nothing and answer
// nothing (`MsgResult::Unanswered`, no input, no file), and its window
// openers open nothing, so nothing new starts during the stop.
#pragma once

namespace platform {

void beginStop();
bool stopBegun();
// Tests that began a stop in their own process take it back afterwards.
void forgetStop();

}  // namespace platform
