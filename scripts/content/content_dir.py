"""Where a content generator writes: the repository's content/ folder, or the folder named by `--out DIR` on
the generator's command line (gen_all.py --check writes everything into a scratch folder that way)."""
import os
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))


def out_root(default):
    """The folder after --out, else `default`."""
    args = sys.argv[1:]
    if '--out' in args:
        k = args.index('--out')
        if k + 1 >= len(args):
            sys.exit(f'{os.path.basename(sys.argv[0])}: --out needs a folder')
        return args[k + 1]
    return default


def content_dir(*parts):
    """A folder of the content written (made when missing): content_dir('stages') is content/stages."""
    path = os.path.join(out_root(os.path.join(REPO, 'content')), *parts)
    os.makedirs(path, exist_ok=True)
    return path
