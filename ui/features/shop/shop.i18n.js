// The texts of the Quick sale screen and its windows, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('shop', {
  // The product window's example of a name.
  'Sugar 1kg': { lg: 'Ssukaali kkiro 1', sw: 'Sukari kilo 1' },
  'Tap what you sold. Tindo saves the money and counts the stock.': {
    lg: "Nyiga ky'otunze. Tindo eterekera ensimbi era ebala ebyamaguzi.",
    sw: 'Gusa ulichouza. Tindo huhifadhi pesa na kuhesabu mzigo.',
  },
  '+ Add what you sell': { lg: "+ Yongerako by'otunda", sw: '+ Ongeza unachouza' },
  'Running low:': { lg: 'Biggwaayo:', sw: 'Vinakaribia kwisha:' },
  'How many:': { lg: 'Bimeka:', sw: 'Ngapi:' },
  'Other': { lg: 'Ekirala', sw: 'Nyingine' },
  'None left': { lg: 'Tewasigadde', sw: 'Hakuna iliyobaki' },
  'Sold today': { lg: 'Ebitundiddwa leero', sw: 'Vilivyouzwa leo' },
  'Money goes into': { lg: 'Ensimbi zigenda ku', sw: 'Pesa inaingia' },
  'Change it when a customer pays by Mobile Money': {
    lg: 'Kikyuse kasitoma bw\'asasula ku Mobile Money',
    sw: 'Ibadilishe mteja akilipa kwa Mobile Money',
  },
  'Your list': { lg: 'Olukalala lwo', sw: 'Orodha yako' },
  'Nothing to sell yet': { lg: 'Tewannaba kya kutunda', sw: 'Bado hakuna cha kuuza' },
  'Add the things you sell most, with the price of one. Then each sale is one tap.': {
    lg: "Yongerako by'otunda ennyo, n'omuwendo gw'ekimu. Olwo buli kutunda kuba kunyiga kumu.",
    sw: 'Ongeza vitu unavyouza zaidi, na bei ya kimoja. Kisha kila mauzo ni mguso mmoja.',
  },
  'Each tap saves business income under Sales. If you tapped by mistake, press {undo}, or delete the sale in Transactions and the pieces go back on the count.': {
    lg: "Buli kunyiga kuterekera enyingiza ya bizinensi wansi wa Ebitundiddwa. Bw'onyiga mu nsobi, nyiga {undo}, oba sangulawo okutunda mu Ntambula y'ensimbi, ebintu bidde ku muwendo.",
    sw: 'Kila mguso huhifadhi mapato ya biashara chini ya Mauzo. Ukigusa kwa makosa, bonyeza {undo}, au futa mauzo katika Miamala na vipande vinarudi kwenye hesabu.',
  },
  'How many?': { lg: 'Bimeka?', sw: 'Ngapi?' },
  'Number sold': { lg: 'Omuwendo ogutundiddwa', sw: 'Idadi iliyouzwa' },
  'Sale removed': { lg: 'Okutunda kuggyiddwawo', sw: 'Mauzo yameondolewa' },
  'That sale is no longer in your books as it was, so nothing was deleted.': {
    lg: "Okutunda okwo tekukyali mu bitabo byo nga bwe kwali, n'olwekyo tewali kisanguddwawo.",
    sw: 'Mauzo hayo hayako tena vitabuni mwako kama yalivyokuwa, kwa hiyo hakuna kilichofutwa.',
  },
  'Edit item': { lg: 'Kyusa ekintu', sw: 'Hariri bidhaa' },
  'Add what you sell': { lg: "Yongerako by'otunda", sw: 'Ongeza unachouza' },
  'Name': { lg: 'Erinnya', sw: 'Jina' },
  'Price of one (UGX)': { lg: "Omuwendo gw'ekimu (UGX)", sw: 'Bei ya kimoja (UGX)' },
  'Count how many are left': { lg: 'Bala ebisigadde', sw: 'Hesabu vilivyobaki' },
  'How many you have now': { lg: "Bimeka by'olina kati", sw: 'Ulivyo navyo sasa' },
  'Warn me when this few are left': { lg: 'Ntegeeza nga bisigadde bino', sw: 'Nionye vikibaki hivi' },
  'Remove from list': { lg: 'Ggya ku lukalala', sw: 'Ondoa kwenye orodha' },
  'Removed. Past sales stay in your books.': {
    lg: "Kiggyiddwawo. Ebyatundibwa edda bisigala mu bitabo byo.",
    sw: 'Imeondolewa. Mauzo ya zamani yanabaki vitabuni mwako.',
  },
  'Saved': { lg: 'Kiterekeddwa', sw: 'Imehifadhiwa' },
  'Not counted yet. Tindo starts counting from this number.': {
    lg: 'Tebinnabalibwa. Tindo etandika okubala okuva ku muwendo guno.',
    sw: 'Bado havijahesabiwa. Tindo inaanza kuhesabu kutoka namba hii.',
  },
  'How many came in': { lg: 'Bimeka ebizze', sw: 'Ngapi zimefika' },
  'What you paid for them (UGX)': { lg: "Kye wabisasulira (UGX)", sw: 'Ulicholipia (UGX)' },
  'Leave empty if already written down': { lg: 'Leka awo nga kyawandiikibwa dda', sw: 'Acha tupu kama tayari imeandikwa' },
  'Paid from': { lg: 'Zasasuddwa okuva ku', sw: 'Imelipwa kutoka' },
  'If you type what you paid, it is saved as a business expense under Stock & Supplies.': {
    lg: "Bw'owandiika kye wasasula, kiterekebwa ng'ensaasaanya ya bizinensi wansi wa Ebyamaguzi n'ebikozesebwa.",
    sw: 'Ukiandika ulicholipa, kinahifadhiwa kama matumizi ya biashara chini ya Mzigo na Vifaa.',
  },
  'Stock came in · {product}': { lg: 'Ebyamaguzi bizze · {product}', sw: 'Mzigo umefika · {product}' },
  '{n} left': { lg: 'Bisigadde {n}', sw: 'Zimebaki {n}' },
  '{n} sold today': { lg: 'Bitundiddwa {n} leero', sw: 'Zimeuzwa {n} leo' },
  '{price} each · not counted': { lg: '{price} buli kimu · tebibalibwa', sw: '{price} kila kimoja · havihesabiwi' },
  '{price} each · {n} left': { lg: '{price} buli kimu · bisigadde {n}', sw: '{price} kila kimoja · zimebaki {n}' },
  '{n} left now.': { lg: 'Bisigadde {n} kati.', sw: 'Zimebaki {n} sasa.' },
  'Sold {qty} \u00d7 {product} for {amount}.': {
    lg: 'Otunze {qty} \u00d7 {product} ku {amount}.',
    sw: 'Umeuza {qty} \u00d7 {product} kwa {amount}.',
  },
  'Sold {qty} \u00d7 {product} for {amount}. {n} left.': {
    lg: 'Otunze {qty} \u00d7 {product} ku {amount}. Bisigadde {n}.',
    sw: 'Umeuza {qty} \u00d7 {product} kwa {amount}. Zimebaki {n}.',
  },
  'Sold {qty} \u00d7 {product} for {amount}. None left on the count.': {
    lg: 'Otunze {qty} \u00d7 {product} ku {amount}. Tewasigaddeyo na kimu.',
    sw: 'Umeuza {qty} \u00d7 {product} kwa {amount}. Hakuna iliyobaki kwenye hesabu.',
  },
  '{product}: {left} left now': { lg: '{product}: ebisigaddeyo {left}', sw: '{product}: zimebaki {left} sasa' },
});

TindoI18n.addCounted({
  '{n} sale': { lg: { one: 'Ekitundiddwa {n}', other: 'Ebitundiddwa {n}' }, sw: { one: 'Mauzo {n}', other: 'Mauzo {n}' } },
});
