// Writes a large family text for vovoz4-dt4 on standard output.
//
//   node make_family.js population PERSONS   many interlinked families over
//       the generations (names with accents, second marriages, living
//       persons in the late generations), the same text for the same count
//   node make_family.js wide PERSONS         the benchmarks' widest families:
//       four grandparent couples of three children each, every child married
//       with three children down to the sixth generation (the couple is
//       person 13 and 14), padded with unrelated persons
'use strict';
const [mode, countArg] = process.argv.slice(2);
const limit = parseInt(countArg, 10);
const persons = [], marriages = [];

function person(sex, name, birth, death) {
  persons.push({ sex, name, birth: birth || '', death: death || '', marriages: 0, parents: 0 });
  return persons.length;
}
function marry(h, w, date) {
  marriages.push({ h, w, date: date || '', children: [] });
  persons[h - 1].marriages++;
  persons[w - 1].marriages++;
  return marriages.length;
}
function child(m, c) { marriages[m - 1].children.push(c); persons[c - 1].parents = m; }

if (mode === 'wide') {
  // As the benchmarks' WideFamilies with three children a couple.
  const add = (sex) => {
    const n = persons.length + 1;
    return person(sex, (sex === 'M' ? 'JOHN PERSON' : 'MARY PERSON') + n, '12 JAN ' + (1800 + n % 200), String(1870 + n % 100));
  };
  const gp = [];
  for (let i = 0; i < 8; ++i) gp.push(add(i % 2 === 0 ? 'M' : 'F'));
  const couple = [0, 1, 2, 3].map((k) => marry(gp[2 * k], gp[2 * k + 1], '5 JUN 1925'));
  const family = (m, g, fixed, children) => {
    for (let i = 0; i < children; ++i) {
      const c = i < fixed.length ? fixed[i] : add(i % 2 === 0 ? 'M' : 'F');
      child(m, c);
      if (g >= 6 || persons[c - 1].marriages > 0) continue;
      const male = persons[c - 1].sex === 'M', spouse = add(male ? 'F' : 'M');
      family(male ? marry(c, spouse, '5 JUN 1925') : marry(spouse, c, '5 JUN 1925'), g + 1, [], 3);
    }
  };
  const p = [add('M'), add('F'), add('M'), add('F')];
  const husband = add('M'), wife = add('F');
  const m12 = marry(p[0], p[1], '5 JUN 1925'), m34 = marry(p[2], p[3], '5 JUN 1925'), mhw = marry(husband, wife, '5 JUN 1925');
  family(mhw, 4, [], 3);
  family(m12, 3, [husband], 3);
  family(m34, 3, [wife], 3);
  for (let k = 0; k < 4; ++k) family(couple[k], 2, [p[k]], 3);
  while (persons.length < limit) add('M');
} else {
  let seed = 20260101;
  const rand = () => { seed = (seed + 0x6D2B79F5) | 0; let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t; return ((t ^ (t >>> 14)) >>> 0) / 4294967296; };
  const pick = (a) => a[Math.floor(rand() * a.length)];
  const MALE = ['John', 'William', 'José', 'Björn', 'François', 'Thomas', 'Henrik', 'Jürgen', 'Andrés', 'Peter',
                'Émile', 'Lars', 'Miguel', 'Carl', 'Joseph', 'Hans', 'Renée', 'Ignacio'];
  const FEMALE = ['Mary', 'Zoë', 'Åsa', 'Anna', 'Inés', 'Margaret', 'Ingrid', 'Hélène', 'Elisabeth', 'Noémi',
                  'Sofía', 'Clara', 'Birgitta', 'Jane', 'Lucía', 'Ruth', 'Maëlle', 'Edith', 'Greta', 'Marie'];
  const SURNAMES = ['Whitfield', 'Müller', 'Nyström', 'Peña', 'Gonçalves', 'Ashby', 'Dunmore', 'Åberg', 'Lefèvre',
                    'Brennan', 'Hale', 'Jiménez', 'Köhler', 'Bennett', 'Lindqvist', 'Moreau', 'Novák',
                    'García', 'Schäfer', 'Lowe', 'Ibáñez', 'Fischer', 'Dupré', 'Holm', 'Castaño'];
  const MONTHS = ['JAN', 'FEB', 'MAR', 'APR', 'MAY', 'JUN', 'JUL', 'AUG', 'SEP', 'OCT', 'NOV', 'DEC'];
  const date = (y) => (rand() < 0.7 ? (1 + Math.floor(rand() * 28)) + ' ' + pick(MONTHS) + ' ' : rand() < 0.5 ? 'ABT ' : '') + y;
  const born = (sex, surname, year) => {
    const name = (rand() < 0.3 ? pick(sex === 'M' ? MALE : FEMALE) + ' ' : '') + pick(sex === 'M' ? MALE : FEMALE);
    const death = year + 50 + Math.floor(rand() * 45);
    return person(sex, name + ' ' + surname, date(year), death < 2026 && rand() < 0.9 ? date(death) : '');
  };
  let couples = [];
  for (let i = 0; i < 120; ++i) {
    const year = 1450 + Math.floor(rand() * 20);
    const h = born('M', pick(SURNAMES), year), w = born('F', pick(SURNAMES), year + 2);
    couples.push({ m: marry(h, w, date(year + 24)), year: year + 26, surname: persons[h - 1].name.split(' ').pop() });
  }
  while (persons.length < limit && couples.length) {
    const children = [];
    for (const c of couples) {
      const k = 1 + Math.floor(rand() * 4);
      for (let i = 0; i < k && persons.length < limit; ++i) {
        const sex = rand() < 0.5 ? 'M' : 'F', year = c.year + 2 * i + Math.floor(rand() * 3);
        const n = born(sex, c.surname, year);
        child(c.m, n);
        children.push({ n, sex, year, from: c.m, surname: c.surname });
      }
    }
    // Sons and daughters of different families marry; a few marry someone
    // whose parents are not in the file, a few marry twice.
    const men = children.filter((c) => c.sex === 'M'), women = children.filter((c) => c.sex === 'F');
    couples = [];
    for (const man of men) {
      if (persons.length >= limit) break;
      const at = women.findIndex((w) => w.from !== man.from && Math.abs(w.year - man.year) < 8);
      let wife;
      if (at >= 0 && rand() < 0.85) wife = women.splice(at, 1)[0].n;
      else if (rand() < 0.5) wife = born('F', pick(SURNAMES), man.year + 1);
      else continue;
      couples.push({ m: marry(man.n, wife, date(man.year + 25)), year: man.year + 27, surname: man.surname });
      if (rand() < 0.06 && persons.length < limit)
        couples.push({ m: marry(man.n, born('F', pick(SURNAMES), man.year + 6), date(man.year + 40)), year: man.year + 42, surname: man.surname });
    }
  }
}

const out = [];
persons.forEach((p, i) => out.push(`P ${i + 1} ${p.sex} ${p.name} | ${p.birth} | ${p.death}`));
marriages.forEach((m) => out.push(`M = ${m.h} + ${m.w} | ${m.date}` + (m.children.length ? ' : ' + m.children.join(' ') : '')));
process.stdout.write(out.join('\n') + '\n');
