"""Types of the orbeph module, for editors and type checkers."""

import datetime
import os
from typing import IO, Any, Iterable, Iterator, Sequence, Union, overload

import numpy as np
import numpy.typing as npt

__version__: str
MODELS: tuple[str, ...]
FRAMES: tuple[str, ...]
TONIGHT_DTYPE: np.dtype

class UsageError(ValueError): ...
class ElementError(ValueError): ...

class ElementWarning(UserWarning):
    file: str
    line: int
    field: str
    message: str
    def __init__(self, file: str, line: int, message: str, field: str = ...) -> None: ...

class ComputeWarning(UserWarning): ...
class NoteWarning(UserWarning): ...

TimeLike = Union[float, int, str, datetime.datetime, datetime.date, np.datetime64]
Times = Union[TimeLike, Sequence[TimeLike], npt.NDArray[Any]]

@overload
def jd(when: Union[float, int, str, datetime.datetime, datetime.date, np.datetime64]) -> float: ...
@overload
def jd(when: Union[Sequence[TimeLike], npt.NDArray[Any]]) -> npt.NDArray[np.float64]: ...

class Body:
    designation: str
    key: str
    number: int | None
    name: str
    kind: str
    packed: str
    line: int
    epoch: float | None
    H: float | None
    G: float | None
    text: str
    @property
    def catalogue(self) -> Catalogue: ...

class Catalogue:
    bad_lines: list[ElementWarning]
    @property
    def source(self) -> str: ...
    def __len__(self) -> int: ...
    def __iter__(self) -> Iterator[Body]: ...
    @overload
    def __getitem__(self, key: int | str) -> Body: ...
    @overload
    def __getitem__(self, key: slice | Sequence[int] | Sequence[str]) -> Catalogue: ...
    numbers: npt.NDArray[np.int64]
    designations: npt.NDArray[np.object_]
    names: npt.NDArray[np.object_]
    packed: npt.NDArray[np.object_]
    comets: npt.NDArray[np.bool_]
    epochs: npt.NDArray[np.float64]
    a: npt.NDArray[np.float64]
    e: npt.NDArray[np.float64]
    q: npt.NDArray[np.float64]
    i: npt.NDArray[np.float64]
    node: npt.NDArray[np.float64]
    peri: npt.NDArray[np.float64]
    M: npt.NDArray[np.float64]
    u: npt.NDArray[np.float64]
    H: npt.NDArray[np.float64]
    G: npt.NDArray[np.float64]

def read(source: Union[str, os.PathLike[str], bytes, IO[str], IO[bytes], Iterable[str]], *,
         threads: int | None = ...) -> Catalogue: ...

class Site:
    latitude: float
    longitude: float
    height: float
    name: str
    refraction: bool
    def __init__(self, latitude: float, longitude: float, height: float = ..., *,
                 refraction: bool = ..., **atmosphere: Any) -> None: ...
    @classmethod
    def from_code(cls, code: str, observatories: Union[str, os.PathLike[str]], *,
                  refraction: bool = ..., **atmosphere: Any) -> Site: ...

def places(bodies: Union[Catalogue, Body, Sequence[Body]], times: Times,
           model: str | None = ..., frame: str = ..., site: Site | None = ...,
           threads: int | None = ...) -> npt.NDArray[np.void]: ...

def tonight(catalogue: Union[Catalogue, Body], site: Site,
            date: Union[datetime.date, str, None] = ..., brighter: float = ...,
            min_altitude: float = ..., darkness: str = ..., frame: str = ...,
            threads: int | None = ...) -> npt.NDArray[np.void]: ...
