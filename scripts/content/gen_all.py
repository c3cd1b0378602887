"""Runs every content generator. Without arguments it writes their files in place (content/ and
tests/fixtures/); with --check it writes them into a scratch folder instead and compares them with the
repository's, printing each file that differs, is missing, or lies among the generated files without a
generator that writes it; exit code 1 then. CTest runs the check (content_is_what_its_generators_write)."""
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, '..', '..'))
FIXTURES = os.path.join(REPO, 'tests', 'fixtures')
ICONS = os.path.join(REPO, 'packaging', 'icons')

# Each generator, and whether it writes content/, tests/fixtures/ or packaging/icons/.
GENERATORS = [(os.path.join(HERE, g), 'content') for g in (
    'gen_prefabs.py', 'gen_piece_prefabs.py', 'gen_game.py', 'gen_stages.py', 'gen_stages_05_07.py',
    'gen_stages_08_10.py', 'gen_stages_11_13.py', 'gen_stages_14_16.py', 'gen_stages_17_19.py',
    'gen_stages_20_22.py', 'gen_stages_23_25.py', 'gen_stages_26_28.py', 'gen_stages_29_31.py',
    'gen_stages_32_34.py', 'gen_stages_35_37.py', 'gen_stages_38_40.py', 'gen_stages_41_43.py',
    'gen_stages_44_46.py', 'gen_stages_47_49.py', 'gen_stages_50_52.py', 'gen_stages_53_55.py',
    'gen_stages_56_58.py', 'gen_stages_59_61.py', 'gen_stages_62_64.py', 'gen_stages_68_70.py',
    'gen_stages_71_73.py', 'gen_stages_74_76.py', 'gen_stages_77_79.py',
    'gen_clearui_media.py', 'draw_images.py', 'draw_hint_images.py', 'draw_screen_images.py')] + [
    (os.path.join(FIXTURES, 'make_fixtures.py'), 'fixtures'), (os.path.join(HERE, 'draw_icons.py'), 'icons')]
# Folders whose every file a generator writes: a file there that none wrote is a leftover (a stage whose
# generator went, a script by hand).
ALL_GENERATED = [('content', 'stages'), ('content', 'prefabs'), ('fixtures', '')]


def run_all(roots):
    """Runs the generators side by side, each writing under roots[its kind]; returns the failures."""
    runs = [(g, subprocess.Popen([sys.executable, g, '--out', roots[kind]], stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, text=True,
                                 env={**os.environ, 'PYTHONDONTWRITEBYTECODE': '1'})) for g, kind in GENERATORS]
    failed = []
    for g, p in runs:
        out, _ = p.communicate()
        if out.strip():
            print(out.strip())
        if p.returncode != 0:
            failed.append(f'{os.path.relpath(g, REPO)} ended with exit code {p.returncode}')
    return failed


def files_under(root):
    found = set()
    for folder, _, names in os.walk(root):
        for n in names:
            found.add(os.path.relpath(os.path.join(folder, n), root))
    return found


def check():
    repo_roots = {'content': os.path.join(REPO, 'content'), 'fixtures': FIXTURES, 'icons': ICONS}
    with tempfile.TemporaryDirectory(prefix='driftwake-regen-') as scratch:
        roots = {kind: os.path.join(scratch, kind) for kind in repo_roots}
        faults = run_all(roots)
        for kind, root in roots.items():
            for rel in sorted(files_under(root)):
                mine = os.path.join(repo_roots[kind], rel)
                shown = os.path.relpath(mine, REPO)
                if not os.path.exists(mine):
                    faults.append(f'{shown}: written by a generator, missing from the repository')
                elif not filecmp.cmp(os.path.join(root, rel), mine, shallow=False):
                    faults.append(f'{shown}: not what its generator writes (changed by hand, or the generator was not run)')
        for kind, sub in ALL_GENERATED:
            written = files_under(os.path.join(roots[kind], sub))
            for rel in sorted(files_under(os.path.join(repo_roots[kind], sub)) - written):
                if rel.endswith('.py') or rel.endswith('.pyc') or '__pycache__' in rel:
                    continue
                faults.append(f'{os.path.relpath(os.path.join(repo_roots[kind], sub, rel), REPO)}: no generator writes it')
    for f in faults:
        print(f)
    print(f'{len(faults)} faults' if faults else 'every generated file is what its generator writes')
    return 1 if faults else 0


if __name__ == '__main__':
    if sys.argv[1:] == ['--check']:
        sys.exit(check())
    if sys.argv[1:]:
        sys.exit('usage: gen_all.py [--check]')
    failures = run_all({'content': os.path.join(REPO, 'content'), 'fixtures': FIXTURES, 'icons': ICONS})
    for f in failures:
        print(f)
    sys.exit(1 if failures else 0)
