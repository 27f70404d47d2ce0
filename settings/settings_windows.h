// The one instance of each settings window. Touching a window through its
// accessor loads it (its load steps run, hidden) when it is not loaded;
// unloading destroys it, so the next touch loads it afresh.
#pragma once

namespace settings {
class BaoJSZ;
class CanShuSZ;
class FrmTQ;
class SheZhiWS;

namespace forms {

::settings::CanShuSZ& CanShuSZ();
bool CanShuSZLoaded();
void unloadCanShuSZ();

::settings::BaoJSZ& BaoJSZ();
bool BaoJSZLoaded();
void unloadBaoJSZ();

::settings::FrmTQ& FrmTQ();
bool FrmTQLoaded();
void unloadFrmTQ();

::settings::SheZhiWS& SheZhiWS();
bool SheZhiWSLoaded();
void unloadSheZhiWS();

}  // namespace forms

// Makes the four windows available: the main window's "分析选择(&C)", the
// measurement window's "检测设置(&Z)" (through the password window),
// "报警设置(&J)" and "天气情况(&T)".
void registerSettingsWindows();

}  // namespace settings
