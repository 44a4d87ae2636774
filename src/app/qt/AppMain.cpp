#include "app/AppMain.h"
#include "app/qt/Program.h"

#include <QApplication>
#include <cstdio>

#include "state/AppContext.h"
#include "state/ProgramState.h"
#include "app/StartProcedure.h"
#include "app/StartParts.h"
#include "mainwindow/qt/Aboutzob.h"
#include "mainwindow/qt/BkgdForm.h"
#include "mainwindow/qt/ChCoForm.h"
#include "mainwindow/LogFormHandlers.h"
#include "mainwindow/qt/EditLog.h"
#include "preferences/qt/Setup.h"
#include "mainwindow/qt/LogForm.h"
#include "platform/Platform.h"
#include "platform/linux/ExitProgramEnd.h"
#include "platform/linux/KeptHeap.h"
#include "platform/linux/AlsaSidetone.h"
#include "platform/linux/LinuxKeyingPorts.h"
#include "platform/linux/LinuxKeyingTimer.h"
#include "platform/linux/SystemClock.h"
#include "platform/qt/QtBusyLoop.h"
#include "platform/qt/QtDeviceProbe.h"
#include "platform/qt/QtEventWait.h"
#include "platform/qt/QtKeyPolls.h"
#include "mainwindow/LogFormCWWindow.h"
#include "mainwindow/qt/EntryBox.h"
#include "sending/CWSender.h"
#include "sending/MessageTurns.h"
#include "sending/CWStation.h"
#include "sending/KeyLines.h"
#include "settings/DevicesIni.h"
#include "platform/qt/QtHelpViewer.h"
#include "platform/qt/QtPrompt.h"
#include "platform/qt/QtSerialPort.h"
#include "platform/qt/QtTimer.h"
#include "mainwindow/qt/RadioLabels.h"
#include "radio/RadioLink.h"
#include "radio/RadioStation.h"
#include "radio/qt/RigForm.h"
#include "radio/qt/RigTest.h"
#include "settings/DevicesIni.h"
#include "platform/qt/QtTermSignals.h"
#include "platform/qt/ZobApplication.h"
#include "app/MultLoadStage.h"
#include "views/qt/Partial.h"
#include "views/qt/QSOStats.h"
#include "views/qt/Viewlog.h"
#include "views/qt/ViewMac.h"
#include "views/qt/EditMac.h"
#include "app/LogReload.h"
#include "views/qt/MultWindows.h"
#include "mainwindow/qt/PartialLogViews.h"
#include "mainwindow/FormKeyerLabels.h"
#include "mainwindow/qt/EntryBox.h"
#include "sending/KeyPollLatches.h"
#include "sending/WinkeyLink.h"
#include "sending/FunctionKeys.h"
#include "sending/PanelMemories.h"
#include "sending/RadioMemories.h"
#include "sending/qt/AudioK3IcomMsg.h"
#include "sending/VoiceKeyer.h"
#include "sending/qt/Audio.h"
#include "platform/linux/AlsaClipPlayer.h"

namespace zob {

int RunProgram(int argc, char** argv, const BuildProfile& profile, const AddOnMaker& addOns) {
    ZobApplication app(argc, argv);
    return BuildAndRunProgram(app, profile, addOns, nullptr, [](RunningProgram&) { return QApplication::exec(); });
}

int BuildAndRunProgram(ZobApplication& app, const BuildProfile& profile, const AddOnMaker& addOns,
                       SplashWindow* splash, const std::function<int(RunningProgram&)>& run,
                       KeyingPorts* ports, SerialPorts* givenSerialPorts, ClipPlayer* givenClipPlayer,
                       ProgramEnd* givenEnd) {
    // What the start and each log opened free is used again, not faulted in anew.
    KeepFreedHeap();
    QApplication::setApplicationName("zobwin");
    QApplication::setApplicationDisplayName(QString::fromStdString(profile.ProgramName));
    auto state = MakeProgramState();

    LogForm logForm(profile);
    QtPrompt prompt(&logForm);
    SystemClock clock;
    ExitProgramEnd exitEnd;
    ProgramEnd& end = givenEnd ? *givenEnd : exitEnd;
    prompt.SetEnding([&end] { return end.Ending(); });
    QtHelpViewer help;
    QtSerialPorts qtSerialPorts;
    SerialPorts& serialPorts = givenSerialPorts ? *givenSerialPorts : qtSerialPorts;
    QtEventWait wait;
    QtBusyLoop busy;
    QtDeviceProbe deviceProbe;
    Platform platform{prompt, clock, end, &help, &serialPorts, &wait, &busy, &deviceProbe};

    // The tool windows. The voice panel's player, lines and station are made later and given to it
    // below.
    QtTimers timers;
    Audio audio(AudioSeams{*state, prompt, profile.ProgramName, timers}, &logForm);
    ViewMac viewMac(*state, &logForm);
    EditMac editMac(*state, &logForm);
    // The painted multiplier windows: models the painters write, Qt windows that show them.
    MultWindows mults(*state, &logForm, &logForm);
    MultLoadStage multStage(mults.mult);
    Partial partial(&logForm);
    QSOStats qsoStats(*state, &logForm);
    Viewlog viewlog(*state, prompt, profile.DateCodeDecade, &logForm);
    BkgdForm bkgdForm(profile, &logForm);
    QtContestDialog contestDialog(&logForm);
    LogWindows windows{logForm, mults.viewMult,  qsoStats, viewlog,    mults.mvcty, viewMac,
                       audio,   mults.viewZnCty, partial,  mults.usve, bkgdForm,    contestDialog};
    windows.EditMac = &editMac;
    QtEditLogDialog editLogDialog(&logForm);
    windows.EditLog = &editLogDialog;
    DefaultProgramServices services;
    AppContext context{*state, profile, platform, windows, services};
    logForm.SetApp(&context);
    StartPartDone(StartPart::Windows);
    // The keyer chip on its serial port; its destructor leaves the chip with an empty buffer.
    FormKeyerLabels keyerLabels(logForm);
    WinkeyLink keyer(*state, platform, profile, keyerLabels);
    keyer.SetCallField([&logForm] {
        return logForm.EntryBox() ? logForm.EntryBox()->FieldText(EntryField::Call) : std::string();
    });
    end.AddExitHook("keyer chip", [&keyer] {
        if (keyer.PortIsOpen()) keyer.WinkeyClose();
    });
    PartialLogViews views(*state, partial, mults.mult);
    views.SetViewlog(&viewlog);
    // The radio links live as long as the program: New and Open's relayout leaves their ports open.
    // They are made before the keying lines, which key a radio's DTR on its CAT port, so the keying
    // thread has ended before the ports go.
    RadioLabels radioLabels(logForm, *state);
    ProgramState& st = *state;
    // devices.ini as it is now: every device reads it where it opens, so a port mapped while the
    // program runs reaches the next open.
    const auto devicesNow = [&st] { return DeviceMap::Load(st.log.AppDir); };
    RadioLink radios({st, profile, prompt, serialPorts, timers, radioLabels, views,
                      [&devicesNow](const std::string& port) { return devicesNow().ComDevice(port); }, &end});
    // At every end the chip stops keying before the radios go to receive (the hooks run newest first).
    end.AddExitHook("keyer chip's keying", [&keyer] { keyer.Stop(); });
    // The program's own CW keys the station; radio control carries the rest.
    LinuxKeyingPorts linuxKeyingPorts;
    KeyingPorts& keyingPorts = ports ? *ports : linuxKeyingPorts;
    LinuxKeyingTimer keyingTimer;
    KeyPolls keyPolls;
    QtKeyPolls keyFilter(keyPolls);
    app.installEventFilter(&keyFilter);
    KeyLines keyLines(*state, devicesNow, keyingPorts, radios, prompt, profile.ProgramName);
    KeyingEngine keyingEngine(keyingTimer, keyPolls);
    AlsaSidetone sidetone([&devicesNow] { return devicesNow().SoundDevice("Sidetone"); });
    LogFormCWWindow cwWindow(context);
    radioLabels.SetKeyLines(&keyLines);
    services.Attach(ProgramParts(windows, qsoStats, clock, viewlog.Model(), multStage, radios,
                                 [&keyer] { keyer.WinkeyOpen(); }, [&keyer] { keyer.WinkeyClose(); }));
    context.radios = &radios;
    // The preferences dialog's OK gives an open keyer chip its new parameters, running polls their
    // new periods and the main window's voice boxes their new state; "Details" shows the radio type's
    // serial settings over it.
    QtSetupDialog setupDialog(SetupStationHooks([&keyer] { keyer.WinkeyLoadSettings(); },
                                                [&radios](Int16, Int16) { radios.SetPollIntervals(); },
                                                [&logForm](bool call, bool exchange) {
                                                    logForm.Model().CheckCall.checked = call;
                                                    logForm.Model().CheckExchange.checked = exchange;
                                                    logForm.Render();
                                                },
                                                [&st, &prompt, &logForm](int radio, int type) {
                                                    QWidget* over = QApplication::activeModalWidget();
                                                    RigForm details(st, prompt, radio, type, over ? over : &logForm);
                                                    details.exec();
                                                },
                                                [&radios](int radio, bool start) {
                                                    if (start) radios.MenuStart(radio);
                                                    else radios.MenuStop(radio);
                                                }),
                              &logForm);
    windows.Setup = &setupDialog;
    // The keyer chip takes its speed source; the program's own CW sends the messages.
    TwoRadio twoRadio(st, profile, radios, radioLabels, views, radioLabels, &wait);
    RadioStation radioStation(st, radios, twoRadio, logForm.Model(), wait);
    // Every message of the station goes out in its turn: a newer one cuts the one being sent.
    MessageTurns messageTurns(wait);
    CWSender sender(CWSenderSeams{*state, nullptr, radioStation, cwWindow, keyLines, keyingPorts, keyingTimer,
                                  keyingEngine, keyPolls, wait, prompt, profile.ProgramName,
                                  &sidetone, &keyer, &messageTurns});
    KeyPollLatches keyerKeys(keyPolls);
    keyer.SetSendKeys(&keyerKeys);
    // The voice keyer speaks call and exchange on the voice panel's player; TimerDVKCallExch is the
    // main window's one-shot between its clips.
    AlsaSoundDevice alsaSound;
    AlsaClipPlayer alsaClipPlayer(alsaSound);
    ClipPlayer& clipPlayer = givenClipPlayer ? *givenClipPlayer : alsaClipPlayer;
    SndfileClipReader clipReader;
    auto timerDVKCallExch = timers.CreateTimer();
    VoiceKeyer voiceKeyer(VoiceKeyerSeams{st, radioStation, &keyLines, wait, clock, clipPlayer, clipReader,
                                          prompt, profile.ProgramName, timerDVKCallExch.get(), devicesNow});
    // The radios' voice memories (where the build has them): the K3 and Icom players and the K3's
    // calibration, the set-up window of the panel's Radio 1/2 Setup, which rewrites the panel's labels.
    PanelKeyLabels panelKeyLabels(audio.Model());
    std::unique_ptr<RadioMemories> radioMemories;
    std::unique_ptr<AudioK3IcomMsg> k3IcomMsg;
    std::unique_ptr<PanelMemories> panelMemories;
    if (profile.RadioMemorySetup) {
        radioMemories = std::make_unique<RadioMemories>(RadioMemorySeams{
            st, radioStation, wait, clock, prompt, timers, &audio.Model(), &audio.Model(), &keyLines, &keyingEngine});
        k3IcomMsg = std::make_unique<AudioK3IcomMsg>(
            AudioK3IcomMsgSeams{st, prompt, clock, *radioMemories, panelKeyLabels,
                                [&] { services.SaveSettings(st, platform, false); }, {}},
            &logForm);
        panelMemories = std::make_unique<PanelMemories>(*radioMemories, prompt, [&k3IcomMsg](int radio) { k3IcomMsg->ShowSetup(radio); });
    }
    // What the build adds to the voice panel and the phone keys.
    AddOnParts addOnParts{st,
                          profile,
                          prompt,
                          profile.ProgramName,
                          timers,
                          wait,
                          clock,
                          end,
                          radioStation,
                          keyLines,
                          clipPlayer,
                          clipReader,
                          voiceKeyer,
                          logForm.Model(),
                          audio,
                          [&logForm] { logForm.Render(); },
                          [&logForm] {
                              if (logForm.isVisible() && logForm.isEnabled()) {
                                  // The field that had the keyboard gets it back; the call field where none had.
                                  logForm.activateWindow();
                                  if (!logForm.focusWidget()) logForm.FocusCallField();
                              }
                          },
                          [&] { services.SaveSettings(st, platform, false); },
                          devicesNow};
    const std::unique_ptr<BuildAddOns> buildAddOns = addOns ? addOns(addOnParts) : nullptr;
    VoicePanelAddOn* panelAddOn = buildAddOns ? buildAddOns->Panel() : nullptr;
    // The function keys' messages with their repeats and the Esc path in front of the program's CW.
    // The speed-source key goes to the keyer chip, the voice macros to the voice keyer.
    const KeyerVoiceHooks keyerVoice([&keyer] { keyer.WinkeySpeedSource(); },
                                     [&voiceKeyer, &messageTurns](const std::string& macro, int callLength) {
                                         messageTurns.Run([&voiceKeyer, macro, callLength] {
                                             voiceKeyer.PlayDVKMessage(macro, callLength);
                                         });
                                     });
    CWStationActions cwStation(*state, radioStation, sender, keyerVoice);
    FunctionKeys functionKeys(FunctionKeySeams{st, logForm.Model(), [&logForm] { logForm.Render(); }, cwStation,
                                               wait, &keyLines, &keyPolls, &audio.Model(),
                                               radioMemories.get(), &keyingEngine, panelAddOn, &platform.prompt,
                                               &messageTurns});
    FunctionKeyStation station(*state, radioStation, sender, keyerVoice, functionKeys);
    // A newer message stops the one being sent as Esc does, the entry left as it is.
    messageTurns.SetCut([&station] { station.CancelButtonClick(); });
    // The voice panel's WAV message and a radio's voice memory (which the panel's display watches until
    // it ends) play on after their turn has ended, once started.
    messageTurns.SetOnAirApart([panelAddOn, &st] {
        return (panelAddOn && panelAddOn->MessageKeyed()) || st.voice.K3MsgPlaying || st.voice.IcomMsgPlaying;
    });
    messageTurns.SetEnded([&radioLabels] { radioLabels.ShowTransmittingRadio(); });
    audio.Model().Connect(AudioStationLinks(
        radioStation, keyLines, voiceKeyer, services.Files(), logForm.Model(), panelMemories.get(), panelAddOn,
        [&functionKeys] { functionKeys.PulseIcomDVK(); }, [&logForm] { logForm.Render(); },
        [&logForm] {
            if (QWidget* box = logForm.Control("DVKTestBox")) box->setFocus();
        },
        messageTurns));
    audio.onHidden = [&logForm] {
        logForm.Model().mnuViewDvK.checked = false;
        logForm.Render();
    };
    RigTest rigTest(st, profile, radios, &logForm);
    windows.RigTest = &rigTest;
    logForm.SetEntrySeams(station, views);
    sender.SetEntryView(*logForm.EntryBox());
    // Every keyed line is released on every way out: File/Exit and the program's own ends, the end
    // of the event loop. Lines that would not release are named once on standard error.
    bool keyingReleased = false;
    auto releaseKeying = [&] {
        if (keyingReleased) return;
        keyingReleased = true;
        for (const std::string& port : sender.StopAndReleaseForExit())
            std::fprintf(stderr, "zobwin: the keying line on %s could not be released\n", port.c_str());
    };
    // The signals' path (SIGTERM, SIGINT, SIGHUP) ends through the same hooks.
    end.AddExitHook("release the keying lines", releaseKeying);
    // Hooks run newest first: the voice keyer's sound is cut before the lines are released, and a radio
    // voice memory playing is stopped as Esc stops it while its line and its radio's port still work.
    end.AddExitHook("voice keyer sound", [&clipPlayer] { clipPlayer.Stop(); });
    end.AddExitHook("radio voice memory", [&st, &radioStation, &keyLines, &functionKeys] {
        StopPlayingMemory(st, &radioStation, &keyLines, [&functionKeys] { functionKeys.PulseIcomDVK(); });
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, releaseKeying);
    ConnectPartialWindow(partial, logForm, *state);
    viewlog.onHidden = [&logForm] {
        logForm.Model().mnuViewLog.checked = false;
        logForm.Render();
    };
    viewlog.onReload = [&context] { return ReloadLogSilently(context); };
    // The message window's popup saves the table at once; the editor's OK with the window places.
    viewMac.onTableChanged = [&] { services.SaveSettings(st, platform, false); };
    viewMac.onEditMessage = [&editMac](int line) { editMac.ShowEditor(false, line); };
    viewMac.onHidden = [&logForm] {
        logForm.Model().mnuViewCW.checked = false;
        logForm.Render();
    };
    editMac.onStored = [&] {
        services.SaveSettings(st, platform, true);
        viewMac.Rebuild();
    };
    // The dialog edits the browser's selected row; the browser reloads the log when it closes.
    viewlog.onEdit = [&context](int) {
        context.state.log.EditLastEntry = false;
        if (context.windows.EditLog) context.windows.EditLog->ShowModal(context);
    };
    qsoStats.onClosedByUser = [&logForm] {
        logForm.Model().mnuViewQSOStats.checked = false;
        logForm.Render();
    };
    ConnectMultWindows(mults, logForm);

    // Errors that escape a handler are reported and the program goes on (ZobApplication::notify).
    app.SetHandlerErrorReport([&](const std::string& what) { HandlerFailed(context, what); });
    // A termination signal ends the program as File/Exit does, without questions. Until the start is
    // done there is nothing to write or save: the program just ends (the exit hooks still run).
    bool started = false;
    // A window thread that does not answer within the watchdog's time, or a second signal: the lines
    // are released from the watchdog's thread (the registry is thread-safe and refuses any assertion
    // afterwards, the keying thread's included; an Icom voice memory playing gets its stop pulse
    // first), a radio keyed by CAT gets its receive command the same way (a K3 voice memory playing its
    // stop before it), and the signal ends the process.
    const std::function<void(int)> releaseFromAnyThread = [&keyer, &keyLines, &keyingPorts,
                                                           &radios](int sig) {
        std::fprintf(stderr,
                     "zobwin: signal %d not answered by the window; the keying lines and the radios' PTT are "
                     "released\n",
                     sig);
        // The chip stops keying first, as at every cut.
        if (!keyer.ClearFromAnyThread())
            std::fprintf(stderr, "zobwin: the keyer chip's clear did not reach it\n");
        for (const std::string& port : keyLines.CloseForExit())
            std::fprintf(stderr, "zobwin: the keying line on %s could not be released\n", port.c_str());
        keyingPorts.SpeakerTone(0);
        for (int radio : radios.ReleaseCatPttFromAnyThread())
            std::fprintf(stderr, "zobwin: radio %d's receive command did not reach it\n", radio);
    };
    QtTermSignals termSignals(
        [&](int sig) {
            std::fprintf(stderr, "zobwin: signal %d, ending\n", sig);
            end.BeginEnding();
            try {
                if (started) EndOnSignal(context);
                platform.end.EndProgram(0);
            } catch (const ProgramEndRequested&) {
                // Only a test's program end returns; the program's own ends the process.
            }
        },
        releaseFromAnyThread);

    AboutSplash aboutSplash(profile);
    StartPartDone(StartPart::Links);
    Main(context, splash ? *splash : aboutSplash);
    started = true;
    RunningProgram running{st, logForm, releaseFromAnyThread};
    const int code = run(running);
    // An end through the event loop's return gives back what the other ends give back: the lines, a
    // message's transmit, what was written to a radio.
    end.RunExitHooks();
    return code;
}

}  // namespace zob
