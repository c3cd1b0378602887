"""The examples of README.md and docs/, read from the documents themselves and run, so an example cannot
drift from the program. A fenced block marks what it is in its info string, after the language:

  ```sh example          commands run by a test of their own (bash, -e and pipefail), in a scratch folder
  ```json file=NAME      written as NAME into the scratch folder of every example of the same document
  ```sh no-run           commands shown but not run (they set up or build, say); the reason stands nearby

--list DOC...               prints one line per example: "DOC N", N counting the document's examples from 1
--run DOC N BUILD SCRATCH   runs that example with the build folder BUILD in the folder SCRATCH (made anew)
--lint DOC...               every sh block carries one of the marks, every file block an example that uses it

DOC is a path from the repository's root.

An example runs from a scratch folder that holds links to the repository's top folders and `build` to the
build folder, so `build/app/driftwake` and `content/...` read as from the repository's root while what a
run writes (pictures, traces, data folders) stays in the scratch folder; `driftwake` is on the PATH, the
default data folder and the temporary folder lie in the scratch folder too."""
import os
import re
import shutil
import signal
import subprocess
import sys

FENCE = re.compile(r'^(```+)\s*(\S*)\s*(.*)$')
SHELLS = ('sh', 'bash', 'shell', 'console')
BOUND_SECONDS = 150  # one example's wall time on a busy machine (most take seconds); CTest's timeout lies above it
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))


def blocks(doc):
    """Each fenced block of a document: (line, language, marks, text)."""
    found, lines = [], open(os.path.join(ROOT, doc), encoding='utf-8').read().split('\n')
    k = 0
    while k < len(lines):
        m = FENCE.match(lines[k])
        if not m:
            k += 1
            continue
        fence, lang, marks = m.group(1), m.group(2), m.group(3).split()
        end = k + 1
        while end < len(lines) and not lines[end].startswith(fence):
            end += 1
        found.append((k + 1, lang, marks, '\n'.join(lines[k + 1:end]) + '\n'))
        k = end + 1
    return found


def examples(doc):
    return [b for b in blocks(doc) if b[1] in SHELLS and 'example' in b[2]]


def files(doc):
    out = {}
    for line, lang, marks, text in blocks(doc):
        for m in marks:
            if m.startswith('file='):
                out[m[len('file='):]] = text
    return out


def lint(docs):
    faults = []
    for doc in docs:
        used = ''.join(text for _, _, _, text in examples(doc))
        for line, lang, marks, text in blocks(doc):
            if lang in SHELLS and not ({'example', 'no-run'} & set(marks)):
                faults.append(f'{doc}:{line}: a {lang} block marked neither "example" nor "no-run"')
            for m in marks:
                # Named by an example, or its folder is.
                name = m[len('file='):]
                if m.startswith('file=') and name not in used and name.split('/')[0] not in used:
                    faults.append(f'{doc}:{line}: {name} is used by no example of the document')
    for f in faults:
        print(f)
    print(f'{len(faults)} faults' if faults else 'every command block is marked')
    return 1 if faults else 0


def scratch_for(root, build, folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name in os.listdir(root):
        if name.startswith('.') or name.startswith('build'):
            continue
        os.symlink(os.path.join(root, name), os.path.join(folder, name))
    os.symlink(build, os.path.join(folder, 'build'))
    for sub in ('.data', '.tmp'):
        os.makedirs(os.path.join(folder, sub))


def run(doc, n, build, folder):
    root = ROOT
    line, _, _, text = examples(doc)[n - 1]
    scratch_for(root, build, folder)
    for name, content in files(doc).items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', encoding='utf-8') as f:
            f.write(content)
    env = dict(os.environ)
    env['PATH'] = os.path.join(build, 'app') + os.pathsep + env.get('PATH', '')
    env['XDG_DATA_HOME'] = os.path.join(folder, '.data')
    env['TMPDIR'] = os.path.join(folder, '.tmp')
    env.pop('DISPLAY', None)
    env.pop('WAYLAND_DISPLAY', None)
    print(f'{doc}:{line}, in {folder}:\n{text}', flush=True)
    # A group of its own, so what it started in the background ends with it.
    shell = subprocess.Popen(['bash', '-e', '-o', 'pipefail', '-c', text], cwd=folder, env=env,
                             stdin=subprocess.DEVNULL, start_new_session=True)
    try:
        code = shell.wait(timeout=BOUND_SECONDS)
    except subprocess.TimeoutExpired:
        code = None
    finally:
        try:
            os.killpg(shell.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    if code is None:
        print(f'{doc}:{line}: the example did not end within {BOUND_SECONDS} s')
        return 1
    if code != 0:
        print(f'{doc}:{line}: the example ended with exit code {code}')
        return 1
    print('example ran')
    return 0


if __name__ == '__main__':
    args = sys.argv[1:]
    if args[:1] == ['--list']:
        for doc in args[1:]:
            for n in range(1, len(examples(doc)) + 1):
                print(doc, n)
    elif args[:1] == ['--lint']:
        sys.exit(lint(args[1:]))
    elif args[:1] == ['--run'] and len(args) == 5:
        sys.exit(run(args[1], int(args[2]), os.path.abspath(args[3]), os.path.abspath(args[4])))
    else:
        sys.exit('usage: doc_examples.py --list DOC... | --lint DOC... | --run DOC N ROOT BUILD SCRATCH')
