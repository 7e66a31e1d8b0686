#!/usr/bin/env python3
"""The program on a pseudo-terminal, started as a shell starts a job: in a
process group of its own that is the terminal's foreground group, with a
"shell" process of the same session as its parent that watches it with
waitpid(WUNTRACED | WCONTINUED). Its router is router-sim on a loopback port,
restarting in a second; the program build divides its restart pauses by 50.

  terminal_signals.py PROGRAM ROUTER_SIM CASE

Cases:
  quit-while-flashing      SIGQUIT (Ctrl+\\) as the firmware goes up: refused,
                           the run ends upgraded with its settings back, 0
  quit-in-restart-wait     the same while the router restarts
  stop-held-off            Ctrl+Z typed, SIGTTIN and SIGTTOU sent while the
                           router is changed: each held off with a line, no
                           stop, the run completes
  background-during-change the job put in the background (TOSTOP on) while
                           the router is changed: its writes to the terminal
                           are held off with one line, no stop, no loop; the
                           run completes
  stop-before-change       Ctrl+Z while the settings are saved (before any
                           change): the program stops, goes on after SIGCONT,
                           and SIGTERM then ends it (143), router untouched
  hup-under-nohup          started with SIGHUP ignored: SIGHUP before and
                           during the change does nothing at all
  term-at-second-prompt    a restore's typed password is refused; SIGTERM at
                           the prompt for the current one ends the program
                           at once (143) with the terminal's echo back on
  quit-at-second-prompt    the same with SIGQUIT (131)
  stop-at-second-prompt    Ctrl+Z at that prompt stops the program with the
                           echo on; fg asks again, with the echo off, and the
                           restore goes on with the password typed then
  password-fifo            --password-file names a pipe nobody writes to:
                           refused in words at once, 1

The placeholder firmware goes to the simulated router only
(--allow-placeholder-firmware).
"""
import errno
import fcntl
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time

PASSWORD = "s3cret"
SUCCESS = "Congratulations! You have successfully upgraded the firmware on your router."
UPGRADED = "final state: firmware 3.6, settings original, restarts 2, firmware uploads 1, settings uploads 1"
UNTOUCHED = "final state: firmware 3.5, settings original, restarts 0, firmware uploads 0, settings uploads 0"
SECOND_PROMPT = "Type the router's current admin password to restore the settings:"


class Failure(Exception):
    pass


JOBS = []  # what each run showed, for a failure's report
ROUTERS = []  # each is ended however the case ends


def check(condition, what):
    if not condition:
        raise Failure(what)


class Router:
    """router-sim on 127.0.0.1 with a port of its own."""

    def __init__(self, sim, work, *options):
        self.log_path = os.path.join(work, "router.log")
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen(
            [sim, "--listen", "127.0.0.1", "--port", "0", "--password", PASSWORD, "--firmware", "3.5",
             "--reboot-downtime", "1", *options], stdout=self.log, stderr=subprocess.STDOUT)
        ROUTERS.append(self)
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            found = re.search(r"listening on http://127\.0\.0\.1:(\d+)", self.text())
            if found:
                self.address = "127.0.0.1:" + found.group(1)
                return
            time.sleep(0.02)
        raise Failure("router-sim did not start")

    def text(self):
        with open(self.log_path) as log:
            return log.read()

    def stop(self):
        """Ends the router; its log with the final state."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(5)
        self.log.close()
        return self.text()


class Job:
    """The program as a foreground job on a new pseudo-terminal."""

    def __init__(self, argv, env, ignore_hup=False):
        self.master, slave = os.openpty()
        events_read, events_write = os.pipe()
        self.shell = os.fork()
        if self.shell == 0:
            try:
                os.close(self.master)
                os.close(events_read)
                self._shell(argv, env, slave, events_write, ignore_hup)
            finally:
                os._exit(70)
        os.close(slave)
        os.close(events_write)
        self.events = os.fdopen(events_read, "r")
        self.output = ""
        JOBS.append(self)
        self.pid = int(self.next_event(5).split()[1])
        self.exit = None

    @staticmethod
    def _shell(argv, env, slave, events, ignore_hup):
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        child = os.fork()
        if child == 0:
            os.setpgid(0, 0)
            signal.signal(signal.SIGTTOU, signal.SIG_IGN)
            os.tcsetpgrp(slave, os.getpid())
            for number in (signal.SIGTTOU, signal.SIGPIPE, signal.SIGINT):
                signal.signal(number, signal.SIG_DFL)
            # As nohup leaves it: ignored, and inherited so through exec.
            signal.signal(signal.SIGHUP, signal.SIG_IGN if ignore_hup else signal.SIG_DFL)
            for fd in range(3):
                os.dup2(slave, fd)
            os.closerange(3, 256)
            os.execve(argv[0], argv, env)
        try:
            os.setpgid(child, child)  # also here: the job's group exists before it is reported
        except OSError:
            pass  # the job has made it itself and gone on to exec
        # SIGUSR1 puts the job in the background (the shell's own group in
        # the foreground, TOSTOP on: the job's writes raise SIGTTOU);
        # SIGUSR2 brings it back and continues it, as fg does.
        signal.signal(signal.SIGTTOU, signal.SIG_IGN)

        def background(*_):
            attributes = termios.tcgetattr(slave)
            attributes[3] |= termios.TOSTOP
            termios.tcsetattr(slave, termios.TCSANOW, attributes)
            os.tcsetpgrp(slave, os.getpgrp())

        def foreground(*_):
            os.tcsetpgrp(slave, child)
            os.kill(child, signal.SIGCONT)

        signal.signal(signal.SIGUSR1, background)
        signal.signal(signal.SIGUSR2, foreground)
        os.write(events, b"pid %d\n" % child)
        while True:
            _, status = os.waitpid(child, os.WUNTRACED | os.WCONTINUED)
            if os.WIFSTOPPED(status):
                os.write(events, b"stopped %d\n" % os.WSTOPSIG(status))
            elif os.WIFCONTINUED(status):
                os.write(events, b"continued\n")
            else:
                echo = 1 if termios.tcgetattr(slave)[3] & termios.ECHO else 0
                if os.WIFEXITED(status):
                    os.write(events, b"exited %d echo %d\n" % (os.WEXITSTATUS(status), echo))
                else:
                    os.write(events, b"signaled %d echo %d\n" % (os.WTERMSIG(status), echo))
                os._exit(0)

    def pump(self, timeout):
        """Reads what the program wrote for up to timeout seconds; whether an event came."""
        readable, _, _ = select.select([self.master, self.events], [], [], timeout)
        if self.master in readable:
            try:
                self.output += os.read(self.master, 65536).decode("utf-8", "replace")
            except OSError as error:
                if error.errno != errno.EIO:
                    raise
        return self.events in readable

    def next_event(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            readable, _, _ = select.select([self.events], [], [], 0)
            if readable:
                line = self.events.readline().strip()
                if line.startswith(("exited", "signaled")):
                    self.exit = line
                return line
            self.pump(min(0.05, max(0, deadline - time.monotonic())))
        raise Failure("no event from the shell in %s s" % timeout)

    def wait_for_output(self, text, timeout):
        deadline = time.monotonic() + timeout
        while text not in self.output:
            check(time.monotonic() < deadline, "no %r on the terminal in %s s" % (text, timeout))
            if self.pump(min(0.05, max(0, deadline - time.monotonic()))) and self.exit is None:
                check(False, "the program %s before %r" % (self.next_event(1), text))

    def type(self, data):
        os.write(self.master, data)

    def echo_on(self):
        return bool(termios.tcgetattr(self.master)[3] & termios.ECHO)

    def finish(self, timeout):
        """The shell's report of the program's end ("exited N echo E")."""
        while self.exit is None:
            event = self.next_event(timeout)
            check(event.startswith(("exited", "signaled")), "the program %s instead of ending" % event)
        # What was written last, up to the end of the terminal.
        while select.select([self.master], [], [], 0.05)[0]:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                break
            if not data:
                break
            self.output += data.decode("utf-8", "replace")
        return self.exit

    def close(self):
        if self.exit is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
                os.kill(self.pid, signal.SIGCONT)
            except ProcessLookupError:
                pass
        try:
            os.waitpid(self.shell, 0)
        except ChildProcessError:
            pass
        os.close(self.master)


def environment(work):
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    for name in ("config", "data", "run", "home"):
        os.makedirs(os.path.join(work, name), mode=0o700, exist_ok=True)
    env.update(XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_DATA_HOME=os.path.join(work, "data"),
               XDG_RUNTIME_DIR=os.path.join(work, "run"), HOME=os.path.join(work, "home"),
               LANGUAGE="en", LC_ALL="C.UTF-8", TERM="dumb")
    return env


def password_file(work):
    path = os.path.join(work, "password")
    with open(os.open(path, os.O_WRONLY | os.O_CREAT, 0o600), "w") as file:
        file.write(PASSWORD + "\n")
    return path


def express(program, router, work):
    return [program, "--express", "--router", router.address, "--password-file", password_file(work),
            "--allow-placeholder-firmware"]


def expect_upgraded(job, router, status_started):
    status = job.finish(20)
    final = router.stop()
    check(status == "exited 0 echo 1", "the run ended with %r, not exit 0" % status)
    check(SUCCESS in job.output, "no success outcome")
    check(UPGRADED in final, "the router did not end on the new firmware with its settings restored")
    check(time.monotonic() - status_started < 20, "too slow")


def quit_during_change(program, sim, work, moment):
    router = Router(sim, work)
    job = Job(express(program, router, work), environment(work))
    try:
        started = time.monotonic()
        job.wait_for_output(moment, 10)
        os.kill(job.pid, signal.SIGQUIT)
        job.wait_for_output("SIGQUIT refused: the router is being changed; the run goes on.", 5)
        expect_upgraded(job, router, started)
    finally:
        job.close()


def stop_held_off(program, sim, work):
    router = Router(sim, work)
    job = Job(express(program, router, work), environment(work))
    try:
        started = time.monotonic()
        job.wait_for_output("Restarting Router...", 10)
        job.type(termios.tcgetattr(job.master)[6][termios.VSUSP])  # Ctrl+Z as typed
        job.wait_for_output("Ctrl+Z (SIGTSTP) held off: the router is being changed; the run goes on.", 5)
        os.kill(job.pid, signal.SIGTTIN)
        job.wait_for_output("A background read of the terminal (SIGTTIN) held off: the router is being changed; "
                            "the run goes on.", 5)
        os.kill(job.pid, signal.SIGTTOU)
        job.wait_for_output("A background write to the terminal (SIGTTOU) held off: the router is being changed; "
                            "the run goes on.", 5)
        expect_upgraded(job, router, started)
        check(job.output.count("held off") == 3, "not one line for each stop request")
    finally:
        job.close()


def background_during_change(program, sim, work):
    router = Router(sim, work)
    job = Job(express(program, router, work), environment(work))
    try:
        started = time.monotonic()
        job.wait_for_output("Restarting Router...", 10)
        os.kill(job.shell, signal.SIGUSR1)  # bg: its next status line raises SIGTTOU
        job.wait_for_output("A background write to the terminal (SIGTTOU) held off: the router is being changed; "
                            "the run goes on.", 5)
        # Once the router is no longer changed, a write from the background
        # may stop the job as usual; fg then continues it.
        while job.exit is None:
            event = job.next_event(20)
            if event == "stopped %d" % signal.SIGTTOU:
                check(SUCCESS in job.output or "The router has finished restarting" in job.output,
                      "stopped in the background while the router was changed")
                os.kill(job.shell, signal.SIGUSR2)
            else:
                check(event == "continued" or job.exit is not None, "unexpected %r" % event)
        expect_upgraded(job, router, started)
        check(job.output.count("held off") == 1, "more than one line for the background writes")
    finally:
        job.close()


def stop_before_change(program, sim, work):
    # The settings download never ends: the run stays before any change.
    router = Router(sim, work, "--misbehave", "slow-settings")
    job = Job(express(program, router, work), environment(work))
    try:
        job.wait_for_output("Saving Router Settings...", 10)
        job.type(termios.tcgetattr(job.master)[6][termios.VSUSP])
        event = job.next_event(5)
        check(event == "stopped %d" % signal.SIGTSTP, "Ctrl+Z before the change: %r, not a stop" % event)
        check("held off" not in job.output, "a stop before the change was held off")
        os.kill(job.pid, signal.SIGCONT)
        check(job.next_event(5) == "continued", "SIGCONT did not continue the program")
        # Going on: a second Ctrl+Z stops it again.
        job.type(termios.tcgetattr(job.master)[6][termios.VSUSP])
        check(job.next_event(5) == "stopped %d" % signal.SIGTSTP, "the second Ctrl+Z did not stop the program")
        os.kill(job.pid, signal.SIGCONT)
        check(job.next_event(5) == "continued", "SIGCONT did not continue the program")
        os.kill(job.pid, signal.SIGTERM)
        status = job.finish(5)
        check(status == "exited 143 echo 1", "SIGTERM after the stop ended the run with %r, not 143" % status)
        check("SIGTERM: ending now; nothing on the router has changed." in job.output, "no words for the end")
        check(UNTOUCHED in router.stop(), "the router was changed")
    finally:
        job.close()


def hup_under_nohup(program, sim, work):
    router = Router(sim, work)
    job = Job(express(program, router, work), environment(work), ignore_hup=True)
    try:
        started = time.monotonic()
        job.wait_for_output("Saving Router Settings...", 10)
        os.kill(job.pid, signal.SIGHUP)  # before the change: would end the run at once
        job.wait_for_output("Restarting Router...", 10)
        os.kill(job.pid, signal.SIGHUP)  # during the change: would be refused with a line
        expect_upgraded(job, router, started)
        check("SIGHUP" not in job.output, "an ignored SIGHUP was answered")
    finally:
        job.close()


def signal_at_second_prompt(program, sim, work, number):
    # The router's password is another than the one typed first.
    router = Router(sim, work)
    restore = os.path.join(work, "settings.gws")
    with open(restore, "wb") as file:
        file.write(b"settings")
    job = Job([program, "--restore", restore, "--router", router.address, "--allow-placeholder-firmware"],
              environment(work))
    try:
        job.wait_for_output("Router admin password:", 10)
        job.type(b"not-the-password\n")
        job.wait_for_output(SECOND_PROMPT, 10)  # the echo goes off before the prompt shows
        check(not job.echo_on(), "the echo is on at the password prompt")
        started = time.monotonic()
        os.kill(job.pid, number)
        status = job.finish(5)
        check(time.monotonic() - started < 2, "the program took %.1f s to end" % (time.monotonic() - started))
        check(status == "exited %d echo 1" % (128 + number),
              "%s at the prompt ended the program with %r, not exit %d with the echo on"
              % (signal.Signals(number).name, status, 128 + number))
        check(": ending now; nothing on the router has changed." in job.output, "no words for the end")
        check(UNTOUCHED in router.stop(), "the router was changed")
    finally:
        job.close()


def stop_at_second_prompt(program, sim, work):
    router = Router(sim, work)
    restore = os.path.join(work, "settings.gws")
    with open(restore, "wb") as file:
        file.write(b"settings")
    job = Job([program, "--restore", restore, "--router", router.address, "--allow-placeholder-firmware"],
              environment(work))
    try:
        job.wait_for_output("Router admin password:", 10)
        job.type(b"not-the-password\n")
        job.wait_for_output(SECOND_PROMPT, 10)
        job.type(termios.tcgetattr(job.master)[6][termios.VSUSP])
        event = job.next_event(5)
        check(event == "stopped %d" % signal.SIGTSTP, "Ctrl+Z at the prompt: %r, not a stop" % event)
        check(job.echo_on(), "the echo is off while the program is stopped")
        check(job.output.count(SECOND_PROMPT) == 1, "the prompt was asked again before the stop")
        os.kill(job.shell, signal.SIGUSR2)  # fg
        check(job.next_event(5) == "continued", "fg did not continue the program")
        deadline = time.monotonic() + 5
        while job.output.count(SECOND_PROMPT) < 2:
            check(time.monotonic() < deadline, "the prompt was not asked again after fg")
            job.pump(0.05)
        check(not job.echo_on(), "the echo is on at the prompt asked again")
        job.type(PASSWORD.encode() + b"\n")
        status = job.finish(10)
        check(status == "exited 0 echo 1", "the restore ended with %r, not 0" % status)
        check('The router settings from "%s" are restored.' % restore in job.output, "no restored outcome")
        check("settings uploads 1" in router.stop(), "the settings did not reach the router")
    finally:
        job.close()


def password_fifo(program, sim, work):
    router = Router(sim, work)
    fifo = os.path.join(work, "password")
    os.mkfifo(fifo, 0o600)
    job = Job([program, "--express", "--router", router.address, "--password-file", fifo,
               "--allow-placeholder-firmware"], environment(work))
    try:
        started = time.monotonic()
        status = job.finish(5)
        check(time.monotonic() - started < 3, "the pipe kept the program waiting")
        check(status == "exited 1 echo 1", "a pipe as password file: %r, not exit 1" % status)
        check('The password file "%s" is a pipe, not a regular file.' % fifo in job.output, "no words for the pipe")
        check(UNTOUCHED in router.stop(), "the router was reached")
        check("GET" not in router.text(), "the router was asked")
    finally:
        job.close()


CASES = {
    "quit-while-flashing": lambda p, s, w: quit_during_change(p, s, w, "Upgrading Firmware..."),
    "quit-in-restart-wait": lambda p, s, w: quit_during_change(p, s, w, "Restarting Router..."),
    "stop-held-off": stop_held_off,
    "background-during-change": background_during_change,
    "stop-before-change": stop_before_change,
    "hup-under-nohup": hup_under_nohup,
    "term-at-second-prompt": lambda p, s, w: signal_at_second_prompt(p, s, w, signal.SIGTERM),
    "quit-at-second-prompt": lambda p, s, w: signal_at_second_prompt(p, s, w, signal.SIGQUIT),
    "stop-at-second-prompt": stop_at_second_prompt,
    "password-fifo": password_fifo,
}


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in CASES:
        sys.exit("usage: terminal_signals.py PROGRAM ROUTER_SIM " + "|".join(CASES))
    program, sim, case = sys.argv[1:]
    work = tempfile.mkdtemp()
    # The run's settings backup is kept beside the program.
    backup = os.path.join(os.path.dirname(program), "SaveRouterSettings.gws")
    if os.path.exists(backup):
        os.remove(backup)
    started = time.monotonic()
    try:
        CASES[case](program, sim, work)
    except Failure as failure:
        print("FAIL: %s: %s" % (case, failure))
        for job in JOBS:
            print("--- terminal")
            print(job.output)
        for name in os.listdir(work):
            if name.endswith(".log"):
                print("--- " + name)
                with open(os.path.join(work, name)) as log:
                    print(log.read())
        return 1
    finally:
        for router in ROUTERS:
            if router.process.poll() is None:
                router.process.kill()
                router.process.wait()
        shutil.rmtree(work, ignore_errors=True)
        if os.path.exists(backup):
            os.remove(backup)
    print("PASS: %s (%.1f s)" % (case, time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
